/*
 * Carries setter calls, panel values and texture reloads from the GUI thread to the preview thread
 * under one mutex, and turns a queued call back into the emitter method it names. A reload request
 * that owns a private texture copy deletes that file when it is replaced, dropped at Close, or
 * left untaken when the link is destroyed. In each case the file is removed after the lock is
 * released.
 */
#include "preview_link.h"

#include <cstdio>
#include <utility>

#include "velmor/velmor.h"

namespace velpe {
namespace {

// Only a request marked as a private copy ever deletes its file.
void RemovePrivateCopy(const std::optional<ReloadRequest>& request) {
    if (request && request->deleteAfterLoad) std::remove(request->texturePath.c_str());
}

}  // namespace

EmitterCall EmitterCall::Color(float red, float green, float blue) {
    EmitterCall call{Setter::Color};
    call.red = red;
    call.green = green;
    call.blue = blue;
    return call;
}

EmitterCall EmitterCall::Float(Setter setter, float value) {
    EmitterCall call{setter};
    call.number = value;
    return call;
}

EmitterCall EmitterCall::Int(Setter setter, int32_t value) {
    EmitterCall call{setter};
    call.whole = value;
    return call;
}

// `emitter` must point to a live emitter; each setter reads just the argument field its factory
// filled.
void ApplyCall(const EmitterCall& call, ParticleEmitter* emitter) {
    const ParticleEmitterMethods* m = emitter->methods;
    switch (call.setter) {
    case EmitterCall::Setter::Color: m->SetColor(emitter, call.red, call.green, call.blue); break;
    case EmitterCall::Setter::BlendMode: m->SetBlendMode(emitter, call.whole); break;
    case EmitterCall::Setter::Zoom: m->SetZoom(emitter, call.number); break;
    case EmitterCall::Setter::Angle: m->SetAngle(emitter, call.whole); break;
    case EmitterCall::Setter::AngleRange: m->SetAngleRange(emitter, call.whole); break;
    case EmitterCall::Setter::Speed: m->SetSpeed(emitter, call.number); break;
    case EmitterCall::Setter::EmitTime: m->SetEmitTime(emitter, call.whole); break;
    case EmitterCall::Setter::Life: m->SetLife(emitter, call.number); break;
    case EmitterCall::Setter::Gravity: m->SetGravity(emitter, call.number); break;
    }
}

PreviewLink::~PreviewLink() { RemovePrivateCopy(reload_); }

void PreviewLink::Queue(const EmitterCall& call) {
    std::lock_guard<std::mutex> guard(lock_);
    // After Close the call is silently dropped.
    if (!closed_) calls_.push_back(call);
}

void PreviewLink::PublishPanel(const PanelValues& panel) {
    std::lock_guard<std::mutex> guard(lock_);
    panel_ = panel;
}

void PreviewLink::RequestReload(const ReloadRequest& request) {
    std::optional<ReloadRequest> replaced;
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (closed_) {
            // When closed, the new request is never stored, so its own copy is removed below.
            replaced = request;
        } else {
            replaced = std::move(reload_);
            reload_ = request;
        }
    }
    // This runs outside the lock, so removing the file never holds up the preview thread.
    RemovePrivateCopy(replaced);
}

std::vector<EmitterCall> PreviewLink::TakeCalls() {
    std::lock_guard<std::mutex> guard(lock_);
    // This leaves the queue empty, so each call is applied once.
    return std::exchange(calls_, {});
}

PanelValues PreviewLink::Panel() const {
    std::lock_guard<std::mutex> guard(lock_);
    return panel_;
}

std::optional<ReloadRequest> PreviewLink::TakeReload() {
    std::lock_guard<std::mutex> guard(lock_);
    return std::exchange(reload_, std::nullopt);
}

void PreviewLink::Close() {
    std::optional<ReloadRequest> pending;
    {
        std::lock_guard<std::mutex> guard(lock_);
        closed_ = true;
        calls_.clear();
        pending = std::exchange(reload_, std::nullopt);
    }
    RemovePrivateCopy(pending);
}

}  // namespace velpe
