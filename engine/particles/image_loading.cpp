// Setup and LoadFromFile (slots 2 and 3): the two ways an emitter gets its
// image and all its settings at once. Both decode with the shared decoder,
// then replace the texture only when the image decoded.
#include <cstdint>

#include "core/diagnostics.h"
#include "core/rounding.h"
#include "particles/particle_emitter.h"
#include "particles/emitter_file.h"
#include "image/image_decoding.h"
#include "image/image_types.h"

namespace velmor {

int32_t EmitterSetup(ParticleEmitter* self, const char* imageFile, int32_t emitting, float zoom, int32_t blendMode,
                     int32_t x, int32_t y, int32_t angle, int32_t angleRange, float speed, float gravity,
                     float emitTime, float life) {
    {
        DecodedImage image;
        if (image.LoadFile(imageFile)) ReplaceEmitterTexture(self, image);
    }
    // The settings are taken whether or not the image loaded.
    self->speed = speed;
    self->angle = angle;
    self->angleRange = angleRange;
    self->gravity = gravity;
    self->zoom = zoom;
    self->life = life;
    self->x = float(x);
    self->y = float(y);
    self->blendMode = blendMode;
    self->emitting = emitting;
    self->emitTime = RoundToInt32Clamped(emitTime);
    return 0;
}

// Position, the emitting flag, the timer and live particles belong to the
// emitter, not to the file, and stay as they are. The embedded image is
// decoded straight from memory: nothing is written next to the file.
int32_t EmitterLoadFromFile(ParticleEmitter* self, const char* file) {
    formats::PmfContents contents;
    const formats::PmfReadResult result = ReadPmfFile(file, contents);
    if (result != formats::PmfRead) {
        DiagnoseLoad("emitter file \"%s\" not loaded: %s", file ? file : "",
                     result == formats::PmfNotEmitterFile ? "not a .pmf emitter file" : "cannot be opened");
        return result;
    }
    const formats::PmfSettings& s = contents.settings;
    self->red = s.red;
    self->green = s.green;
    self->blue = s.blue;
    self->zoom = s.zoom;
    self->blendMode = s.blendMode;
    self->angle = s.angle;
    self->angleRange = s.angleRange;
    self->speed = s.speed;
    self->gravity = s.gravity;
    self->emitTime = s.emitTime;
    self->life = s.life;
    if (!contents.image.empty()) {
        DecodedImage image;
        if (image.LoadMemory(contents.image.data(), uint32_t(contents.image.size()), image_type::Unknown)) {
            ReplaceEmitterTexture(self, image);
        } else {
            DiagnoseLoad("emitter file \"%s\": its image could not be decoded; the texture stays", file);
        }
    }
    return formats::PmfRead;
}

}  // namespace velmor
