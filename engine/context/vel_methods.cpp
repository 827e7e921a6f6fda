/*
 * Builds Vel's method table and holds the Vel slots that need no window work. FillVelMethods
 * writes each of the 27 slots with its Vel function, and VelTable starts null.
 */
#include "context/vel.h"

namespace velmor {

const VelMethods* VelTable = nullptr;

void FillVelMethods(VelMethods& t) {
    t.Init = VelInit;
    t.OpenWindow = VelOpenWindow;
    t.ProcessMessage = VelProcessMessage;
    t.Flip = VelFlip;
    t.ClearScreen = VelClearScreen;
    t.SetClearColor = VelSetClearColor;
    t.CloseWindow = VelCloseWindow;
    t.SetWindowTitle = VelSetWindowTitle;
    t.DrawText = VelDrawText;
    t.GetDeviceContext = VelGetDeviceContext;
    t.GetMouseX = VelGetMouseX;
    t.GetMouseY = VelGetMouseY;
    t.ShowMouseCursor = VelShowMouseCursor;
    t.HideMouseCursor = VelHideMouseCursor;
    t.MouseHit = VelMouseHit;
    t.MouseDown = VelMouseDown;
    t.KeyHit = VelKeyHit;
    t.KeyDown = VelKeyDown;
    t.CreateScreenTexture = VelCreateScreenTexture;
    t.BlurScreen = VelBlurScreen;
    t.MotionBlur = VelMotionBlur;
    t.GetFPS = VelGetFPS;
    t.SetVSync = VelSetVSync;
    t.GetWindowHandle = VelGetWindowHandle;
    t.SetParentWindow = VelSetParentWindow;
    t.DrawRect = VelDrawRect;
    t.Free = VelFree;
}

// Fails to compile if VelMethods gains or loses a slot, or gets a member that is not
// pointer-sized, so FillVelMethods must change with it.
static_assert(sizeof(VelMethods) == 27 * sizeof(void*), "Vel has 27 slots");

// Init and Free do nothing and report 0; a new Vel's handles start null only because the record
// comes zero-filled from EngineHeap.
int32_t VelInit(Vel*) { return 0; }
int32_t VelFree(Vel*) { return 0; }
// Gives the handle OpenWindow stores. CloseWindow clears it, so it is null whenever no window is
// open.
VelHandle VelGetDeviceContext(Vel* self) { return self->deviceContext; }
VelHandle VelGetWindowHandle(Vel* self) { return self->windowHandle; }
int32_t VelGetFPS(Vel* self) { return self->framesPerSecond; }

}  // namespace velmor
