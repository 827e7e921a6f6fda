/* A C99 host written only against the public header and the shared library:
 * creates every type, opens a window, draws a rectangle and a sprite loaded
 * from memory with the header's named constants, reads them back. */
#include <GL/gl.h>
#include <stdio.h>
#include <velmor/velmor.h>

static int failures = 0;
#define CHECK(cond)                                              \
    do {                                                         \
        if (!(cond)) {                                           \
            fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #cond); \
            ++failures;                                          \
        }                                                        \
    } while (0)

int main(void) {
    Vel *vel = velCreateVel();
    CHECK(vel != NULL);
    if (!vel) return 1;
    CHECK(vel->methods->OpenWindow(vel, "C host", 320, 240, 16, 0) == 1);
    vel->methods->SetClearColor(vel, 0.0f, 0.0f, 1.0f);
    vel->methods->ClearScreen(vel);
    vel->methods->DrawRect(vel, 10, 20, 30, 40, 1.0f, 0.0f, 0.0f, 1.0f);
    {
        unsigned char inside[4], outside[4];
        glReadBuffer(GL_BACK);
        glReadPixels(15, 25, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, inside);
        glReadPixels(100, 100, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, outside);
        CHECK(inside[0] > 250 && inside[1] < 5 && inside[2] < 5);
        CHECK(outside[0] < 5 && outside[1] < 5 && outside[2] > 250);
    }
    {
        /* A 2 x 2 true-colour TGA, all pixels green (stored blue, green, red). */
        static const unsigned char tga[18 + 12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 24, 0,
                                                   0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0};
        Sprite *sprite = velCreateSprite();
        const SpriteMethods *s = sprite->methods;
        unsigned char pixel[4];
#if defined(VELMOR_TEST_STB_DECODER)
        /* stb_image takes the type as a hint and goes by the content. */
        CHECK(s->LoadFromMemory(sprite, tga, sizeof tga, VEL_IMAGE_PNG) == 1);
#else
        CHECK(s->LoadFromMemory(sprite, tga, sizeof tga, VEL_IMAGE_PNG) == 0); /* DevIL: the type is handed on */
#endif
        CHECK(s->LoadFromMemory(sprite, tga, sizeof tga, VEL_IMAGE_TGA) == 1);
        CHECK(s->GetTextureWidth(sprite) == 2);
        CHECK(s->SetQuality(sprite, VEL_QUALITY_NEAREST) == 0);
        CHECK(s->SetBlendMode(sprite, VEL_BLEND_ALPHA) == 0);
        CHECK(s->SetZoom(sprite, 8.0f) == 0);
        s->Draw(sprite, 200, 100);
        glReadPixels(207, 107, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        CHECK(pixel[0] < 5 && pixel[1] > 250 && pixel[2] < 5);
        /* Additive drawing over the red rectangle gives yellow. */
        CHECK(s->SetBlendMode(sprite, VEL_BLEND_ADDITIVE) == 0);
        s->Draw(sprite, 12, 22);
        glReadPixels(15, 25, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        CHECK(pixel[0] > 250 && pixel[1] > 250 && pixel[2] < 5);
        CHECK(velDeleteSprite(sprite) == 0);
    }
    vel->methods->Flip(vel);
    {
        Sprite *sprite = velCreateSprite();
        Material *material = velCreateMaterial();
        ParticleEmitter *emitter = velCreateParticleEmitter();
        Font *font = velCreateFont(vel);
        BitmapFont *bitmapFont = velCreateBitmapFont();
        CHECK(sprite && material && emitter && font && bitmapFont);
        CHECK(velDeleteSprite(sprite) == 0);
        CHECK(velDeleteMaterial(material) == 0);
        CHECK(velDeleteParticleEmitter(emitter) == 0);
        CHECK(velDeteleFont(font) == 0);
        CHECK(velDeleteBitmapFont(bitmapFont) == 0);
    }
    vel->methods->CloseWindow(vel);
    CHECK(velDeteleVel(vel) == 0);
    if (failures == 0) printf("c host: all checks passed\n");
    return failures == 0 ? 0 : 1;
}
