/* A small demo host: opens a window, clears it and draws rectangles until the
 * window is closed. Written in plain C against the public header only. */
#include <velmor/velmor.h>

int main(void) {
    Vel *vel = velCreateVel();
    if (!vel || !vel->methods->OpenWindow(vel, "velmor demo", 1024, 768, 16, 0)) return 1;
    vel->methods->SetClearColor(vel, 0.08f, 0.10f, 0.16f);
    vel->methods->SetVSync(vel, 1);
    int frame = 0;
    do {
        vel->methods->ClearScreen(vel);
        vel->methods->DrawRect(vel, 64, 64, 320, 200, 0.90f, 0.30f, 0.20f, 1.0f);
        vel->methods->DrawRect(vel, 420, 160, 240, 360, 0.20f, 0.70f, 0.30f, 1.0f);
        vel->methods->DrawRect(vel, 700, 420, 260, 260, 0.25f, 0.45f, 0.95f, 1.0f);
        vel->methods->DrawRect(vel, 40 + (frame * 4) % 900, 620, 80, 80, 1.0f, 0.85f, 0.2f, 1.0f);
        vel->methods->Flip(vel);
        ++frame;
    } while (!vel->methods->ProcessMessage(vel));
    vel->methods->CloseWindow(vel);
    velDeteleVel(vel);
    return 0;
}
