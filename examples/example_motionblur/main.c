/* example_motionblur: a turning picture leaves a motion-blur trail. The
 * trail level starts at 0.9; each left click steps it by 0.1, from 0.9 back
 * to 0.0. The level is drawn after the effect, so it stays sharp. */
#include <stdio.h>

#include <velmor/velmor.h>

int main(void) {
    Vel *vel = velCreateVel();
    if (!vel->methods->OpenWindow(vel, "Example X - MotionBlur", 1024, 768, 16, 0)) return 1;
    vel->methods->SetClearColor(vel, 1.0f, 0.0f, 0.0f);
    vel->methods->HideMouseCursor(vel);
    vel->methods->SetVSync(vel, 1);
    vel->methods->CreateScreenTexture(vel);

    Sprite *ocean = velCreateSprite();
    ocean->methods->LoadFromFile(ocean, "Data\\ocean.tga", VEL_BLEND_ALPHA, 1);
    ocean->methods->SetZoom(ocean, 0.75f);
    Font *font = velCreateFont(vel);
    font->methods->LoadFont(font, "Arial", 25, 0, 0, 0);
    int level = 9;

    do {
        vel->methods->ClearScreen(vel);
        ocean->methods->Draw(ocean, 100, 100);
        ocean->methods->Rotate(ocean, 2);
        vel->methods->MotionBlur(vel, (float)(level / 10.0));
        char text[16];
        snprintf(text, sizeof text, "%.1f", level / 10.0);
        vel->methods->DrawText(vel, text, 20, 738, 1.0f, 1.0f, 1.0f, (int32_t)font->methods->GetListBase(font));
        if (vel->methods->MouseHit(vel, VEL_MOUSE_LEFT)) level = (level + 1) % 10;
        vel->methods->Flip(vel);
    } while (!vel->methods->ProcessMessage(vel));

    vel->methods->CloseWindow(vel);
    return 0;
}
