#include "sprite/sprite.h"

namespace velmor {

const SpriteMethods* SpriteTable = nullptr;

void FillSpriteMethods(SpriteMethods& t) {
    t.Init = SpriteInit;
    t.Free = SpriteFree;
    t.CreateTexture = SpriteCreateTexture;
    t.LoadFromFile = SpriteLoadFromFile;
    t.LoadFromMemory = SpriteLoadFromMemory;
    t.SetFrameSize = SpriteSetFrameSize;
    t.Draw = SpriteDraw;
    t.DrawFrame = SpriteDrawFrame;
    t.SetRotation = SpriteSetRotation;
    t.Rotate = SpriteRotate;
    t.SetAlpha = SpriteSetAlpha;
    t.Collide = SpriteCollide;
    t.GetPositionX = SpriteGetPositionX;
    t.GetPositionY = SpriteGetPositionY;
    t.GetWidth = SpriteGetWidth;
    t.GetHeight = SpriteGetHeight;
    t.SetBlendMode = SpriteSetBlendMode;
    t.SetQuality = SpriteSetQuality;
    t.SetZoom = SpriteSetZoom;
    t.SetColor = SpriteSetColor;
    t.SetMaskColor = SpriteSetMaskColor;
    t.GetTextureWidth = SpriteGetTextureWidth;
    t.GetTextureHeight = SpriteGetTextureHeight;
    t.PixelCollide = SpritePixelCollide;
    t.GetTexture = SpriteGetTexture;
    t.CaptureScreen = SpriteCaptureScreen;
    t.SetTexture = SpriteSetTexture;
    t.HasFrames = SpriteHasFrames;
    t.GetFrameColumn = SpriteGetFrameColumn;
    t.GetFrameRow = SpriteGetFrameRow;
    t.ApplyMaterial = SpriteApplyMaterial;
    t.SetTextureOffset = SpriteSetTextureOffset;
    t.PointAt = SpritePointAt;
}

static_assert(sizeof(SpriteMethods) == 33 * sizeof(void*), "Sprite has 33 slots");

// Not built yet: collision and screen capture. These slots exist
// and answer 0 until their code lands.
int32_t SpriteCreateTexture(Sprite*, int32_t, int32_t) { return 0; }
int32_t SpriteCollide(Sprite*, Sprite*) { return 0; }
int32_t SpritePixelCollide(Sprite*, Sprite*) { return 0; }
int32_t SpriteCaptureScreen(Sprite*, int32_t, int32_t, int32_t, int32_t) { return 0; }

}  // namespace velmor
