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

// Not built yet: these slots exist and answer 0 until their code lands.
int32_t SpriteInit(Sprite*) { return 0; }
int32_t SpriteFree(Sprite*) { return 0; }
int32_t SpriteCreateTexture(Sprite*, int32_t, int32_t) { return 0; }
int32_t SpriteLoadFromFile(Sprite*, const char*, int32_t, uint8_t) { return 0; }
int32_t SpriteLoadFromMemory(Sprite*, const void*, uint32_t, int32_t) { return 0; }
int32_t SpriteSetFrameSize(Sprite*, int32_t, int32_t) { return 0; }
int32_t SpriteDraw(Sprite*, int32_t, int32_t) { return 0; }
int32_t SpriteDrawFrame(Sprite*, int32_t, int32_t, int32_t, int32_t) { return 0; }
int32_t SpriteSetRotation(Sprite*, int32_t) { return 0; }
int32_t SpriteRotate(Sprite*, int32_t) { return 0; }
int32_t SpriteSetAlpha(Sprite*, float) { return 0; }
int32_t SpriteCollide(Sprite*, Sprite*) { return 0; }
int32_t SpriteGetPositionX(Sprite*) { return 0; }
int32_t SpriteGetPositionY(Sprite*) { return 0; }
int32_t SpriteGetWidth(Sprite*) { return 0; }
int32_t SpriteGetHeight(Sprite*) { return 0; }
int32_t SpriteSetBlendMode(Sprite*, int32_t) { return 0; }
int32_t SpriteSetQuality(Sprite*, int32_t) { return 0; }
int32_t SpriteSetZoom(Sprite*, float) { return 0; }
int32_t SpriteSetColor(Sprite*, float, float, float) { return 0; }
int32_t SpriteSetMaskColor(Sprite*, int32_t, int32_t, int32_t, int32_t) { return 0; }
int32_t SpriteGetTextureWidth(Sprite*) { return 0; }
int32_t SpriteGetTextureHeight(Sprite*) { return 0; }
int32_t SpritePixelCollide(Sprite*, Sprite*) { return 0; }
uint32_t SpriteGetTexture(Sprite*) { return 0; }
int32_t SpriteCaptureScreen(Sprite*, int32_t, int32_t, int32_t, int32_t) { return 0; }
int32_t SpriteSetTexture(Sprite*, uint32_t) { return 0; }
int32_t SpriteHasFrames(Sprite*) { return 0; }
int32_t SpriteGetFrameColumn(Sprite*) { return 0; }
int32_t SpriteGetFrameRow(Sprite*) { return 0; }
int32_t SpriteApplyMaterial(Sprite*, Material*, const char*) { return 0; }
int32_t SpriteSetTextureOffset(Sprite*, int32_t, int32_t) { return 0; }
int32_t SpritePointAt(Sprite*, int32_t, int32_t, int32_t, int32_t) { return 0; }

}  // namespace velmor
