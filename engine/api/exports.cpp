// The twelve exported functions: one create and one delete per type.
#include "core/object_model.h"
#include "context/vel.h"
#include "particles/particle_emitter.h"
#include "sprite/sprite.h"
#include "text/bitmap_font.h"
#include "text/font.h"
#include "material/material.h"

using namespace velmor;

extern "C" {

// Each create hands CreateObject its type's method table and the function that fills it. Because
// these are declared extern "C", the exported names are not mangled, so hosts look them up exactly
// as they are spelled here.
VELMOR_API Vel* velCreateVel(void) { return CreateObject<Vel>(VelTable, FillVelMethods); }
// Each delete returns DeleteObject's result unchanged, as the int32 status.
VELMOR_API int32_t velDeteleVel(Vel* vel) { return DeleteObject(vel); }

VELMOR_API Sprite* velCreateSprite(void) { return CreateObject<Sprite>(SpriteTable, FillSpriteMethods); }
VELMOR_API int32_t velDeleteSprite(Sprite* sprite) { return DeleteObject(sprite); }

VELMOR_API Material* velCreateMaterial(void) { return CreateObject<Material>(MaterialTable, FillMaterialMethods); }
VELMOR_API int32_t velDeleteMaterial(Material* material) { return DeleteObject(material); }

VELMOR_API ParticleEmitter* velCreateParticleEmitter(void) {
    return CreateObject<ParticleEmitter>(ParticleEmitterTable, FillParticleEmitterMethods);
}
VELMOR_API int32_t velDeleteParticleEmitter(ParticleEmitter* emitter) { return DeleteObject(emitter); }

// Font is the only create that takes an argument: the Vel context is passed to CreateObject after
// the table and the fill function.
VELMOR_API Font* velCreateFont(Vel* context) { return CreateObject<Font>(FontTable, FillFontMethods, context); }
VELMOR_API int32_t velDeteleFont(Font* font) { return DeleteObject(font); }

VELMOR_API BitmapFont* velCreateBitmapFont(void) {
    return CreateObject<BitmapFont>(BitmapFontTable, FillBitmapFontMethods);
}
VELMOR_API int32_t velDeleteBitmapFont(BitmapFont* font) { return DeleteObject(font); }

}  // extern "C"
