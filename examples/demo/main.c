/* The velmor demo: one window showing most of what the engine draws. A scrolled
 * floor, rectangles, a rotating tinted building, an additive light, an animated
 * walk cycle, a fire emitter, a smoke emitter loaded from a .pmf file, and text
 * from a system font and from a bitmap font. It reads the generated "Data"
 * folder below the current directory; whatever is missing is simply not drawn.
 * Written in plain C against the public header only. */
#include <velmor/velmor.h>

#include "font_inf.h"

int main(void) {
    Vel *vel = velCreateVel();
    const VelMethods *v;
    Sprite *floor, *building, *light, *legs;
    ParticleEmitter *fire, *smoke;
    Font *font;
    BitmapFont *bitmapFont;
    int8_t advances[256];
    int frame = 0, walk = 0, step = 1;
    float scroll = 0.0f;

    if (!vel) return 1;
    v = vel->methods;
    if (!v->OpenWindow(vel, "velmor demo", 1024, 768, 16, 0)) return 1;
    v->SetClearColor(vel, 0.08f, 0.10f, 0.16f);
    v->SetVSync(vel, 1);

    floor = velCreateSprite();
    floor->methods->LoadFromFile(floor, "Data\\TileSet\\Floor 006.png", VEL_BLEND_ALPHA, 1);
    floor->methods->SetFrameSize(floor, 1024, 160);

    building = velCreateSprite();
    building->methods->LoadFromFile(building, "Data\\building.bmp", VEL_BLEND_ALPHA, 0);
    building->methods->SetMaskColor(building, 255, 255, 255, 0);
    building->methods->SetMaskColor(building, 0, 0, 0, 100);
    building->methods->SetColor(building, 1.0f, 0.8f, 0.6f);
    building->methods->SetZoom(building, 0.8f);

    light = velCreateSprite();
    light->methods->LoadFromFile(light, "Data\\Light\\001.png", VEL_BLEND_ADDITIVE, 1);
    light->methods->SetAlpha(light, 0.8f);

    legs = velCreateSprite();
    legs->methods->LoadFromFile(legs, "Data\\Player\\anim.tga", VEL_BLEND_ALPHA, 1);
    legs->methods->SetMaskColor(legs, 0, 0, 0, 0);
    legs->methods->SetFrameSize(legs, 96, 96);
    legs->methods->SetZoom(legs, 1.5f);

    fire = velCreateParticleEmitter();
    fire->methods->Setup(fire, "Data\\Particle\\Fire 002.png", 1, 1.0f, VEL_BLEND_ADDITIVE, 760, 200, 90, 40, 1.6f, 0.0f, 10.0f, 1.0f);
    smoke = velCreateParticleEmitter();
    smoke->methods->LoadFromFile(smoke, "Data\\Materials\\smoke.pmf");
    smoke->methods->SetPositionX(smoke, 880);
    smoke->methods->SetPositionY(smoke, 260);

    font = velCreateFont(vel);
    font->methods->LoadFont(font, "Arial", 25, 0, 0, 0);
    ReadFontInf("Data\\font.inf", advances);
    bitmapFont = velCreateBitmapFont();
    bitmapFont->methods->Load(bitmapFont, "Data\\font.bmp", 28, 32, advances, 255, 0, 255, 1.0f, 1.0f);

    do {
        v->ClearScreen(vel);
        floor->methods->DrawFrame(floor, 0, 0, 0, 0);
        floor->methods->SetTextureOffset(floor, (int)scroll, 0);
        v->DrawRect(vel, 40, 560, 180, 110, 0.90f, 0.30f, 0.20f, 1.0f);
        v->DrawRect(vel, 240, 600, 120, 70, 0.25f, 0.45f, 0.95f, 1.0f);
        building->methods->Draw(building, 280, 220);
        building->methods->Rotate(building, 1);
        light->methods->Draw(light, 120, 260);
        if (frame % 6 == 0) {
            if (walk == 4) step = -1;
            if (walk == 0) step = 1;
            walk += step;
        }
        legs->methods->DrawFrame(legs, 560, 200, walk, 0);
        fire->methods->EmitTimed(fire);
        fire->methods->UpdateAndDraw(fire);
        if (frame % 2 == 0) smoke->methods->EmitParticle(smoke);
        smoke->methods->UpdateAndDraw(smoke);
        v->DrawText(vel, "velmor Engine 0.2 - system font", 420, 700, 1.0f, 1.0f, 1.0f,
                    (int32_t)font->methods->GetListBase(font));
        bitmapFont->methods->DrawText(bitmapFont, "Bitmap font text", 420, 630);
        v->Flip(vel);
        scroll += 1.5f;
        ++frame;
    } while (!v->ProcessMessage(vel));

    v->CloseWindow(vel);
    velDeleteSprite(floor);
    velDeleteSprite(building);
    velDeleteSprite(light);
    velDeleteSprite(legs);
    velDeleteParticleEmitter(fire);
    velDeleteParticleEmitter(smoke);
    velDeteleFont(font);
    velDeleteBitmapFont(bitmapFont);
    velDeteleVel(vel);
    return 0;
}
