// `Sprite`: a textured rectangle. Its record, its method table and the slot
// functions, which live in this folder: loading in image_loading.cpp,
// filtering in texture_filter.cpp, colour keying in color_key.cpp, collision
// and capture in collision.cpp.
#pragma once

#include <cstdint>

#include "velmor/velmor.h"

// SpriteInit sets every field except methods; draws, loaders and setters then write them in place.
struct Sprite {
    // Calls from one slot to another go through this table, as PointAt does for SetRotation.
    const SpriteMethods* methods;
    // Degrees, turned clockwise on screen about the zoomed quad's centre; Rotate adds to it
    // without wrapping.
    float rotation;
    float alpha;
    int32_t blendMode;
    // OpenGL name, or 0 for none; SetTexture can share it without counting, and Free deletes it.
    uint32_t texture;
    // The image size before any resampling, used as the divisor for the scroll and frame ratios.
    float width;
    float height;
    float x;
    float y;
    // Scales the drawn quad before rotation about its centre.
    float zoom;
    float red, green, blue;
    // One grid cell in image pixels: 16 on a 256-wide image gives a texture span of 0.0625.
    float frameWidth, frameHeight;
    // The size actually uploaded: the power-of-two side when a file load resampled, otherwise the
    // image size.
    int32_t textureWidth, textureHeight;
    int32_t hasFrames;
    int32_t frameColumn, frameRow;
    // Nonzero when level 0 holds alpha; SetMaskColor then reads back BGRA rather than BGR.
    int32_t hasAlpha;
    // Offset in image pixels: 32 on a 128-wide image shifts s by 0.25.
    float scrollX, scrollY;
};

namespace velmor {

// Starts null; BitmapFontLoad passes it to CreateObject.
extern const SpriteMethods* SpriteTable;
void FillSpriteMethods(SpriteMethods& table);

int32_t SpriteInit(Sprite* self);
int32_t SpriteFree(Sprite* self);
int32_t SpriteCreateTexture(Sprite* self, int32_t width, int32_t height);
int32_t SpriteLoadFromFile(Sprite* self, const char* file, int32_t blendMode, uint8_t scaleToPowerOfTwo);
int32_t SpriteLoadFromMemory(Sprite* self, const void* data, uint32_t size, int32_t imageType);
int32_t SpriteSetFrameSize(Sprite* self, int32_t width, int32_t height);
int32_t SpriteDraw(Sprite* self, int32_t x, int32_t y);
int32_t SpriteDrawFrame(Sprite* self, int32_t x, int32_t y, int32_t column, int32_t row);
int32_t SpriteSetRotation(Sprite* self, int32_t degrees);
int32_t SpriteRotate(Sprite* self, int32_t degrees);
int32_t SpriteSetAlpha(Sprite* self, float alpha);
int32_t SpriteCollide(Sprite* self, Sprite* other);
int32_t SpriteGetPositionX(Sprite* self);
int32_t SpriteGetPositionY(Sprite* self);
int32_t SpriteGetWidth(Sprite* self);
int32_t SpriteGetHeight(Sprite* self);
int32_t SpriteSetBlendMode(Sprite* self, int32_t mode);
int32_t SpriteSetQuality(Sprite* self, int32_t quality);
int32_t SpriteSetZoom(Sprite* self, float zoom);
int32_t SpriteSetColor(Sprite* self, float red, float green, float blue);
int32_t SpriteSetMaskColor(Sprite* self, int32_t red, int32_t green, int32_t blue, int32_t alpha);
int32_t SpriteGetTextureWidth(Sprite* self);
int32_t SpriteGetTextureHeight(Sprite* self);
int32_t SpritePixelCollide(Sprite* self, Sprite* other);
uint32_t SpriteGetTexture(Sprite* self);
int32_t SpriteCaptureScreen(Sprite* self, int32_t x, int32_t y, int32_t width, int32_t height);
int32_t SpriteSetTexture(Sprite* self, uint32_t name);
int32_t SpriteHasFrames(Sprite* self);
int32_t SpriteGetFrameColumn(Sprite* self);
int32_t SpriteGetFrameRow(Sprite* self);
int32_t SpriteApplyMaterial(Sprite* self, Material* material, const char* name);
int32_t SpriteSetTextureOffset(Sprite* self, int32_t x, int32_t y);
int32_t SpritePointAt(Sprite* self, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

}  // namespace velmor
