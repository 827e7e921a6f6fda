#include "preview_thread.h"

#include <chrono>
#include <cstdio>


namespace velpe {
namespace {

// Where the start-up Setup puts the emitter.
constexpr int StartX = 50;
constexpr int StartY = 50;
// The engine window reaches this far below the preview container.
constexpr int PreviewExtraHeight = 20;
// Pace of the frame loop where the driver offers no swap interval to wait on.
constexpr auto FallbackFrameTime = std::chrono::microseconds(16667);

}  // namespace

void PreviewThread::ShowThumbnail(const std::string& texturePath) {
    velmor::host::DecodedPicture picture;
    if (velmor::host::DecodeImageFile(texturePath.c_str(), picture)) thumbnailSink_(picture);
}

PreviewThread::PreviewThread(PreviewLink& link, ThumbnailSink thumbnailSink)
    : link_(link), thumbnailSink_(std::move(thumbnailSink)) {}

PreviewThread::~PreviewThread() { Stop(); }

void PreviewThread::Start(VelHandle container, int width, int height, std::string texturePath) {
    if (thread_.joinable()) return;
    stop_ = false;
    finished_ = false;
    thread_ = std::thread([this, container, width, height, path = std::move(texturePath)]() mutable {
        Run(container, width, height, std::move(path));
        finished_ = true;
    });
}

void PreviewThread::Stop() {
    if (!thread_.joinable()) return;
    stop_ = true;
    thread_.join();
}

int PreviewThread::Run(VelHandle container, int width, int height, std::string texturePath) {
    Vel* vel = velCreateVel();
    if (!vel) {
        link_.Close();
        return 0;
    }
    const VelMethods* v = vel->methods;
    // A failure has been shown by the engine's own message box; without a
    // window there is nothing to draw into.
    if (!v->OpenWindow(vel, "", width, height, 16, 0)) {
        link_.Close();
        velDeteleVel(vel);
        return 0;
    }
    v->SetParentWindow(vel, container);
    v->SetClearColor(vel, 0.0f, 0.0f, 0.2f);
    v->SetVSync(vel, 1);
    velmor::host::ExtendEmbeddedWindow(vel, PreviewExtraHeight);

    ParticleEmitter* emitter = velCreateParticleEmitter();
    if (!emitter) {
        link_.Close();
        v->CloseWindow(vel);
        velDeteleVel(vel);
        return 0;
    }
    const ParticleEmitterMethods* e = emitter->methods;
    e->Setup(emitter, texturePath.c_str(), 1, 1.0f, 1, StartX, StartY, 0, 360, 1.0f, 0.0f, 20.0f, 1.0f);
    ShowThumbnail(texturePath);
    // Where a reload puts the emitter: where the start-up Setup did, until
    // the mouse moves it.
    int previewX = StartX, previewY = StartY;

    const bool paced = velmor::host::SwapIntervalWorks();
    auto nextFrame = std::chrono::steady_clock::now();
    while (!stop_) {
        v->ClearScreen(vel);
        for (const EmitterCall& call : link_.TakeCalls()) ApplyCall(call, emitter);
        if (v->MouseDown(vel, 2)) {
            previewX = v->GetMouseX(vel);
            previewY = v->GetMouseY(vel);
            e->SetPositionX(emitter, previewX);
            e->SetPositionY(emitter, previewY);
        }
        if (auto reload = link_.TakeReload()) {
            const PanelValues panel = link_.Panel();
            e->Setup(emitter, reload->texturePath.c_str(), 1, ZoomFromPanel(panel.zoom),
                     BlendModeFromPanel(panel.additive), previewX, previewY, panel.angle, panel.angleRange,
                     SpeedFromPanel(panel.speed), GravityFromPanel(panel.gravity),
                     float(EmitTimeFromText(panel.emitTimeText)), LifeFromText(panel.lifeText));
            ShowThumbnail(reload->texturePath);
            if (reload->deleteAfterLoad) std::remove(reload->texturePath.c_str());
        }
        e->EmitTimed(emitter);
        e->UpdateAndDraw(emitter);
        if (frameObserver_) frameObserver_();
        v->Flip(vel);
        if (v->ProcessMessage(vel) == 1) break;
        if (!paced) {
            nextFrame += FallbackFrameTime;
            const auto now = std::chrono::steady_clock::now();
            if (nextFrame < now) nextFrame = now;
            std::this_thread::sleep_until(nextFrame);
        }
    }
    link_.Close();
    // The emitter's texture goes while its GL context is still current.
    velDeleteParticleEmitter(emitter);
    v->CloseWindow(vel);
    velDeteleVel(vel);
    return 0;
}

}  // namespace velpe
