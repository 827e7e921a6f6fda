// Opening and closing the engine window with its OpenGL device, re-parenting
// it into a host window, and its title (Vel slots 1, 6, 7, 24).
#include <cstring>

#include "core/library.h"
#include "context/vel.h"
#include "platform/platform.h"

namespace velmor {
namespace {

constexpr const char* WindowClassName = "OpenGL";

// The module the window class is registered for: any non-null value serves,
// since the class registry is process-wide.
VelHandle HostModule() {
    static int module;
    return &module;
}

void ShowError(const char* caption) {
    platform::ShowMessageBox(EngineErrorText, caption, platform::MessageIcon::Error);
}

}  // namespace

platform::Window* EngineWindow(const Vel* vel) { return static_cast<platform::Window*>(vel->deviceContext); }

int32_t VelOpenWindow(Vel* self, const char* title, int32_t width, int32_t height, int32_t colorBits,
                      uint8_t fullScreen) {
    // 1. The window class.
    self->instanceHandle = HostModule();
    if (!platform::RegisterWindowClass(WindowClassName)) {
        ShowError(LegacyCaption);
        return 0;
    }
    // 2. Full screen: the display mode.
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
    // 3, 4. Position: full screen at the origin, windowed centred.
    int x = 0, y = 0;
    if (!fullScreen) {
        int screenWidth = 0, screenHeight = 0;
        platform::GetScreenSize(screenWidth, screenHeight);
        x = screenWidth / 2 - width / 2;
        y = screenHeight / 2 - height / 2;
    }
    // 5. The window.
    platform::WindowDesc desc{WindowClassName, title ? title : "", x, y, width, height, fullScreen != 0, colorBits};
    platform::Window* window = platform::CreateWindow(desc);
    // 6. The logical screen.
    ScreenWidth = width;
    ScreenHeight = height;
    // 7.
    if (!window) {
        VelCloseWindow(self);
        ShowError(LegacyCaption);
        return 0;
    }
    self->windowHandle = reinterpret_cast<VelHandle>(platform::GetWindowId(window));
    // 8. Device context, pixel format, rendering context, current.
    self->deviceContext = window;
    platform::PixelFormat* format = platform::ChoosePixelFormat(window, colorBits);
    platform::GlContext* context = format ? platform::CreateGlContext(window, format) : nullptr;
    if (context) self->renderContext = context;
    if (!context || !platform::MakeCurrent(window, context)) {
        VelCloseWindow(self);
        ShowError(EngineCaption);
        return 0;
    }
    // 9. Shown, in front, with the keyboard focus.
    platform::ShowWindow(window);
    // 10 to 12.
    LoadExtensions(window);
    ResizeView(width, height);
    if (!InitGLState()) {
        VelCloseWindow(self);
        platform::ShowMessageBox(InitFailedText, LegacyCaption, platform::MessageIcon::Exclamation);
        return 0;
    }
    return 1;
}

int32_t VelCloseWindow(Vel* self) {
    // 1. The desktop mode and the cursor.
    if (self->switchedDisplayMode) {
        platform::RestoreDisplayMode();
        platform::ShowCursor(true);
        self->switchedDisplayMode = 0;
    }
    // 2. The rendering context.
    if (self->renderContext) {
        if (!platform::ReleaseCurrent()) ShowError(EngineCaption);
        if (!platform::DeleteGlContext(static_cast<platform::GlContext*>(self->renderContext)))
            ShowError(EngineCaption);
        self->renderContext = nullptr;
    }
    // 3. The device context belongs to the window; it goes with it.
    auto* window = EngineWindow(self);
    self->deviceContext = nullptr;
    // 4. The window.
    if (window) {
        if (!platform::DestroyWindow(window)) ShowError(EngineCaption);
    }
    self->windowHandle = nullptr;
    // 5. The class.
    if (!platform::UnregisterWindowClass(WindowClassName)) {
        ShowError(EngineCaption);
        self->instanceHandle = nullptr;
    }
    return 0;
}

int32_t VelSetWindowTitle(Vel* self, const char* text) {
    if (auto* window = EngineWindow(self)) platform::SetWindowTitle(window, text ? text : "");
    return 0;
}

int32_t VelSetParentWindow(Vel* self, VelHandle hostWindow) {
    auto* window = EngineWindow(self);
    if (!window) return 0;
    const auto host = reinterpret_cast<platform::WindowId>(hostWindow);
    // 1, 2. A visible child of the host.
    platform::SetParent(window, host);
    // 3. The host's outer rectangle.
    int hostX = 0, hostY = 0, hostWidth = 0, hostHeight = 0;
    platform::GetWindowRect(host, hostX, hostY, hostWidth, hostHeight);
    // 4. Fill the host. The size message that follows resizes the viewport
    // under the old logical screen, as it would arrive synchronously.
    platform::MoveWindow(window, 0, 0, hostWidth, hostHeight);
    EngineWindowProc(window, platform::WM_SIZE, 0,
                     intptr_t((uint32_t(hostWidth) & 0xFFFF) | ((uint32_t(hostHeight) & 0xFFFF) << 16)));
    // 5. The new logical screen; the projection takes it up at the next size message.
    ScreenWidth = hostWidth;
    ScreenHeight = hostHeight;
    return 0;
}

}  // namespace velmor
