/* example_sprites: several sprite features at once. A building keyed from
 * its white background, with a half-transparent black shadow, turns one
 * degree per frame; an additive light circles around a point; a picture with
 * its own alpha channel, built into this program, is drawn from memory at a
 * quarter of its size; a pointer image replaces the hidden mouse cursor. */
#include <math.h>

#include <velmor/velmor.h>

/* The 512 x 512 TGA picture with alpha, linked into the program. */
extern const unsigned char velmor_builtin_picture[];
#define BUILTIN_PICTURE_SIZE 1048594u

int main(void) {
    Vel *vel = velCreateVel();
    if (!vel->methods->OpenWindow(vel, "Example - Sprites", 1024, 768, 16, 0)) return 1;
    vel->methods->SetClearColor(vel, 1.0f, 0.0f, 0.0f);
    vel->methods->HideMouseCursor(vel);
    vel->methods->SetVSync(vel, 1);

    Sprite *pointer = velCreateSprite();
    pointer->methods->LoadFromFile(pointer, "Data\\HUD\\Take.tga", VEL_BLEND_ALPHA, 1);

    Sprite *building = velCreateSprite();
    building->methods->LoadFromFile(building, "Data\\building.bmp", VEL_BLEND_ALPHA, 0);
    building->methods->SetFrameSize(building, 204, 240);
    building->methods->SetMaskColor(building, 255, 255, 255, 0); /* white disappears */
    building->methods->SetMaskColor(building, 0, 0, 0, 100);     /* black becomes a soft shadow */

    Sprite *light = velCreateSprite();
    light->methods->LoadFromFile(light, "Data\\Light\\001.png", VEL_BLEND_ADDITIVE, 1);
    light->methods->SetAlpha(light, 0.8f);

    Sprite *picture = velCreateSprite();
    picture->methods->LoadFromMemory(picture, velmor_builtin_picture, BUILTIN_PICTURE_SIZE, VEL_IMAGE_TGA);
    picture->methods->SetZoom(picture, 0.25f);

    float t = 0.0f;
    do {
        vel->methods->ClearScreen(vel);
        building->methods->DrawFrame(building, 200, 200, 0, 0);
        light->methods->Draw(light, (int)lrintf(20.0f * sinf(t) + 400.0f), (int)lrintf(20.0f * cosf(t) + 400.0f));
        building->methods->Rotate(building, 1);
        picture->methods->Draw(picture, 600, 250);
        t += 0.31415927f;
        pointer->methods->Draw(pointer, vel->methods->GetMouseX(vel) - pointer->methods->GetWidth(pointer) / 2,
                               vel->methods->GetMouseY(vel) - pointer->methods->GetHeight(pointer) / 2);
        vel->methods->Flip(vel);
    } while (!vel->methods->ProcessMessage(vel));

    vel->methods->CloseWindow(vel);
    return 0;
}
