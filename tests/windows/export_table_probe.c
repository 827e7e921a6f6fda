/* Placeholder bodies for the twelve exports, built into a DLL with the
 * engine's velmor.def and public header so that the Windows export table and
 * the DLL's dependencies can be checked before the engine itself builds for
 * Windows. Nothing calls them. */
#include <stddef.h>
#include <velmor/velmor.h>

VELMOR_API Vel *velCreateVel(void) { return NULL; }
VELMOR_API int32_t velDeteleVel(Vel *vel) { (void)vel; return 0; }
VELMOR_API Sprite *velCreateSprite(void) { return NULL; }
VELMOR_API int32_t velDeleteSprite(Sprite *sprite) { (void)sprite; return 0; }
VELMOR_API Material *velCreateMaterial(void) { return NULL; }
VELMOR_API int32_t velDeleteMaterial(Material *material) { (void)material; return 0; }
VELMOR_API ParticleEmitter *velCreateParticleEmitter(void) { return NULL; }
VELMOR_API int32_t velDeleteParticleEmitter(ParticleEmitter *emitter) { (void)emitter; return 0; }
VELMOR_API Font *velCreateFont(Vel *context) { (void)context; return NULL; }
VELMOR_API int32_t velDeteleFont(Font *font) { (void)font; return 0; }
VELMOR_API BitmapFont *velCreateBitmapFont(void) { return NULL; }
VELMOR_API int32_t velDeleteBitmapFont(BitmapFont *font) { (void)font; return 0; }
