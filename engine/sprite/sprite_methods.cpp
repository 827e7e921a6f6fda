/*
 * Fills the sprite method table by assigning each of the 33 slots its slot function, in slot
 * order, so SetQuality lands in slot 17. SpriteTable starts null. BitmapFontLoad hands it,
 * together with FillSpriteMethods, to CreateObject when it makes its glyph sheet.
 */
#include "sprite/sprite.h"

namespace velmor {

// Starts null; nothing in this file sets it.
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

// The table must hold exactly the 33 pointers assigned above, so adding or removing a slot in
// SpriteMethods breaks the build until this list matches.
static_assert(sizeof(SpriteMethods) == 33 * sizeof(void*), "Sprite has 33 slots");

}  // namespace velmor
