/* example_collision: pixel-exact collision. A pointer image follows the
 * mouse over a level picture; it turns blue while it touches the level's
 * opaque pixels and stays white over its transparent ones. */
#include <velmor/velmor.h>

int main(void) {
    Vel *vel = velCreateVel();
    if (!vel->methods->OpenWindow(vel, "Example - Collision", 1024, 768, 16, 0)) return 1;
    vel->methods->SetClearColor(vel, 1.0f, 0.0f, 0.0f);
    vel->methods->HideMouseCursor(vel);
    vel->methods->SetVSync(vel, 1);

    Sprite *pointer = velCreateSprite();
    pointer->methods->LoadFromFile(pointer, "Data\\HUD\\Take.tga", VEL_BLEND_ALPHA, 0);
    pointer->methods->SetZoom(pointer, 0.5f);
    Sprite *level = velCreateSprite();
    level->methods->LoadFromFile(level, "Data\\lvl.tga", VEL_BLEND_ALPHA, 1);

    do {
        vel->methods->ClearScreen(vel);
        level->methods->Draw(level, 200, 300);
        pointer->methods->Draw(pointer, vel->methods->GetMouseX(vel) - pointer->methods->GetWidth(pointer) / 2,
                               vel->methods->GetMouseY(vel) - pointer->methods->GetHeight(pointer) / 2);
        /* The tint shows from the next frame on. */
        if (pointer->methods->PixelCollide(pointer, level) != 0)
            pointer->methods->SetColor(pointer, 0.0f, 0.0f, 1.0f);
        else
            pointer->methods->SetColor(pointer, 1.0f, 1.0f, 1.0f);
        vel->methods->Flip(vel);
    } while (!vel->methods->ProcessMessage(vel));

    vel->methods->CloseWindow(vel);
    return 0;
}
