/* example_collision_x: the screen blur. A picture is drawn and blurred with
 * 0 to 4 passes; each left click adds a pass, the fifth goes back to 0. The
 * count is drawn after the blur, so it stays sharp. */
#include <stdio.h>

#include <velmor/velmor.h>

int main(void) {
    Vel *vel = velCreateVel();
    if (!vel->methods->OpenWindow(vel, "Example X - Collision", 1024, 768, 16, 0)) return 1;
    vel->methods->SetClearColor(vel, 1.0f, 0.0f, 0.0f);
    vel->methods->HideMouseCursor(vel);
    vel->methods->SetVSync(vel, 1);
    vel->methods->CreateScreenTexture(vel);

    Sprite *ocean = velCreateSprite();
    ocean->methods->LoadFromFile(ocean, "Data\\ocean.tga", VEL_BLEND_ALPHA, 1);
    Font *font = velCreateFont(vel);
    font->methods->LoadFont(font, "Arial", 25, 0, 0, 0);
    int passes = 0;

    do {
        vel->methods->ClearScreen(vel);
        ocean->methods->Draw(ocean, 100, 100);
        vel->methods->BlurScreen(vel, passes);
        char text[16];
        snprintf(text, sizeof text, "%d", passes);
        vel->methods->DrawText(vel, text, 10, 738, 1.0f, 1.0f, 1.0f, (int32_t)font->methods->GetListBase(font));
        if (vel->methods->MouseHit(vel, VEL_MOUSE_LEFT)) passes = (passes + 1) % 5;
        vel->methods->Flip(vel);
    } while (!vel->methods->ProcessMessage(vel));

    vel->methods->CloseWindow(vel);
    return 0;
}
