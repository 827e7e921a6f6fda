// Opening and closing the engine window with its OpenGL device, re-parenting
// it into a host window, and its title (Vel slots 1, 6, 7, 24).
#include "context/vel.h"
#include "core/library.h"
#include "platform/platform.h"

namespace velmor {
namespace {

constexpr const char* WindowClassName = "OpenGL";

void ShowError(const char* caption) {
    platform::ShowMessageBox(EngineErrorText, caption, platform::MessageIcon::Error);
}

}  // namespace

platform::Window* EngineWindow(const Vel* vel) {
    return platform::WindowFromId(reinterpret_cast<platform::WindowId>(vel->windowHandle));
}

int32_t VelOpenWindow(Vel* self, const char* title, int32_t width, int32_t height, int32_t colorBits,
                      uint8_t fullScreen) {
    // The window class, whose windows send their messages to the engine's
    // window procedure. It belongs to the host's module: the executable's
    // module where the system has modules, a token of the platform elsewhere.
    self->instanceHandle = platform::HostModule();
    if (!platform::RegisterWindowClass(WindowClassName, EngineWindowProc)) {
        ShowError(LegacyCaption);
        return 0;
    }
    // Full screen: the display mode.
    if (fullScreen) {
        if (!platform::ChangeDisplayMode(width, height, colorBits)) {
            // Nothing else was acquired yet but the class: give it back so a
            // later OpenWindow can succeed.
            platform::UnregisterWindowClass(WindowClassName);
            ShowError(LegacyCaption);
            return 0;
        }
        self->switchedDisplayMode = 1;
    }
    // The window, hidden: full screen at the origin, windowed centred on the
    // screen.
    const platform::WindowDesc desc{WindowClassName, title ? title : "", width, height, fullScreen != 0};
    platform::Window* window = platform::CreateNativeWindow(desc);
    // The logical screen, set whether or not the window came to be.
    library().screenWidth = width;
    library().screenHeight = height;
    // Without a window, what was acquired so far goes back before the message.
    if (!window) {
        VelCloseWindow(self);
        ShowError(LegacyCaption);
        return 0;
    }
    self->windowHandle = reinterpret_cast<VelHandle>(platform::IdOfWindow(window));
    // The device context, its pixel format, the rendering context, current on
    // this thread.
    self->deviceContext = platform::DeviceContextOf(window);
    platform::GlContext* context = nullptr;
    if (self->deviceContext && platform::SetWindowPixelFormat(window, colorBits)) {
        context = platform::CreateGlContext(window);
    }
    if (context) self->renderContext = context;
    if (!context || !platform::MakeGlCurrent(window, context)) {
        VelCloseWindow(self);
        ShowError(EngineCaption);
        return 0;
    }
    // Shown, in front, with the keyboard focus.
    platform::ShowNativeWindow(window);
    // The extension entry points, the projection and the fixed GL state.
    LoadExtensions(window);
    ResizeView(width, height);
    if (!InitGLState()) {
        VelCloseWindow(self);
        platform::ShowMessageBox(InitFailedText, LegacyCaption, platform::MessageIcon::Exclamation);
        return 0;
    }
    return 1;
}

// Every release step runs, whatever the ones before it did; each failure is
// shown on its own.
int32_t VelCloseWindow(Vel* self) {
    // The desktop mode and the cursor.
    if (self->switchedDisplayMode) {
        platform::RestoreDisplayMode();
        platform::ChangeCursorCount(true);
        self->switchedDisplayMode = 0;
    }
    // The rendering context.
    if (self->renderContext) {
        if (!platform::ReleaseGlCurrent()) ShowError(EngineCaption);
        if (!platform::DeleteGlContext(static_cast<platform::GlContext*>(self->renderContext)))
            ShowError(EngineCaption);
        self->renderContext = nullptr;
    }
    // The device context belongs to the window; it goes with it.
    self->deviceContext = nullptr;
    // The window.
    if (auto* window = EngineWindow(self)) {
        if (!platform::DestroyNativeWindow(window)) ShowError(EngineCaption);
    }
    self->windowHandle = nullptr;
    // The class.
    if (!platform::UnregisterWindowClass(WindowClassName)) {
        ShowError(EngineCaption);
        self->instanceHandle = nullptr;
    }
    return 0;
}

int32_t VelSetWindowTitle(Vel* self, const char* text) {
    if (auto* window = EngineWindow(self)) platform::SetNativeWindowTitle(window, text ? text : "");
    return 0;
}

int32_t VelSetParentWindow(Vel* self, VelHandle hostWindow) {
    auto* window = EngineWindow(self);
    if (!window) return 0;
    const auto host = reinterpret_cast<platform::WindowId>(hostWindow);
    // A visible child of the host.
    platform::ReparentWindow(window, host);
    // The host's outer rectangle.
    int hostX = 0, hostY = 0, hostWidth = 0, hostHeight = 0;
    platform::GetOuterRect(host, hostX, hostY, hostWidth, hostHeight);
    // Fill the host. The size message arrives before PlaceWindow returns and
    // resizes the viewport under the old logical screen.
    platform::PlaceWindow(window, 0, 0, hostWidth, hostHeight);
    // The new logical screen; the projection takes it up at the next size message.
    library().screenWidth = hostWidth;
    library().screenHeight = hostHeight;
    return 0;
}

}  // namespace velmor
