// The engine context `Vel`: its record, its method table and the library
// functions of the window and the frame cycle (ResizeView, InitGLState,
// LoadExtensions, EngineWindowProc). Input (slots 10-17) and screen effects
// (18-20) are in input.cpp and effects.cpp.
#pragma once

#include <cstdint>

#include "velmor/velmor.h"

namespace velmor::platform {
struct Window;
}

struct Vel {
    const VelMethods* methods;
    VelHandle deviceContext;    // the window's device context, as the platform hands it out
    VelHandle renderContext;    // the GL context
    VelHandle windowHandle;     // the window id, as hosts see it; the engine finds its window by it
    VelHandle instanceHandle;   // the module the window class is registered for
    uint32_t screenTexture;
    int32_t frameCount;
    int32_t framesPerSecond;
    uint32_t lastFpsTick;
    int32_t switchedDisplayMode;  // OpenWindow changed the display mode
};

namespace velmor {

extern const VelMethods* VelTable;
void FillVelMethods(VelMethods& table);

// The platform window of the context's windowHandle; null without one.
platform::Window* EngineWindow(const Vel* vel);

void ResizeView(int32_t width, int32_t height);
int32_t InitGLState();
void LoadExtensions(platform::Window* window);
// The window procedure of the engine's window class: true when it handled
// the message, false for the system's default handling.
bool EngineWindowProc(platform::Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam,
                      intptr_t& result);

// The messages OpenWindow and CloseWindow show.
inline constexpr const char* EngineErrorText = "Engine error!";
inline constexpr const char* InitFailedText = "Initialization failed!";
inline constexpr const char* LegacyCaption = "zor\xB2" "D Engine";
inline constexpr const char* EngineCaption = "velmor Engine";

// Slots.
int32_t VelInit(Vel* self);
int32_t VelOpenWindow(Vel* self, const char* title, int32_t width, int32_t height, int32_t colorBits,
                      uint8_t fullScreen);
int32_t VelProcessMessage(Vel* self);
int32_t VelFlip(Vel* self);
int32_t VelClearScreen(Vel* self);
int32_t VelSetClearColor(Vel* self, float red, float green, float blue);
int32_t VelCloseWindow(Vel* self);
int32_t VelSetWindowTitle(Vel* self, const char* text);
int32_t VelDrawText(Vel* self, const char* text, int32_t x, int32_t y, float red, float green, float blue,
                    int32_t listBase);
VelHandle VelGetDeviceContext(Vel* self);
int32_t VelGetMouseX(Vel* self);
int32_t VelGetMouseY(Vel* self);
int32_t VelShowMouseCursor(Vel* self);
int32_t VelHideMouseCursor(Vel* self);
int32_t VelMouseHit(Vel* self, int32_t button);
int32_t VelMouseDown(Vel* self, int32_t button);
int32_t VelKeyHit(Vel* self, int32_t virtualKey);
int32_t VelKeyDown(Vel* self, int32_t virtualKey);
int32_t VelCreateScreenTexture(Vel* self);
int32_t VelBlurScreen(Vel* self, int32_t passes);
int32_t VelMotionBlur(Vel* self, float alpha);
int32_t VelGetFPS(Vel* self);
int32_t VelSetVSync(Vel* self, int8_t flag);
VelHandle VelGetWindowHandle(Vel* self);
int32_t VelSetParentWindow(Vel* self, VelHandle hostWindow);
int32_t VelDrawRect(Vel* self, int32_t x, int32_t y, int32_t width, int32_t height, float red, float green,
                    float blue, float alpha);
int32_t VelFree(Vel* self);

}  // namespace velmor
