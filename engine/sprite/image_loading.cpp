// Sprite loaders: an image file or a block of memory becomes the sprite's
// texture, resampled to a square power of two when a file load asks for it.
#include <optional>

#include "gl/gl.h"
#include "sprite/sprite.h"
#include "core/diagnostics.h"
#include "core/heap_buffer.h"
#include "image/image_decoding.h"
#include "gl/pixel_store.h"
#include "gl/textures.h"
#include "image/power_of_two.h"

namespace velmor {

namespace {

// Without a current context there is nothing to upload into, and GLU would
// read its pixel-store settings from nowhere.
bool GlContextIsCurrent() { return glGetString(GL_VERSION) != nullptr; }

struct Upload {
    const uint8_t* pixels;
    int width, height;
};

int32_t MakeTexture(Sprite* self, const DecodedImage& image, bool mayResample, bool deleteOld) {
    if (!GlContextIsCurrent()) return 0;
    const ScopedPixelAlignment alignment;
    const int w = image.Width(), h = image.Height();
    Upload upload{image.Pixels(), w, h};

    std::optional<HeapBuffer> resampled;
    if (mayResample && !(IsPowerOfTwo(w) && IsPowerOfTwo(h))) {
        const int side = NearestPowerOfTwo(w, h);
        resampled.emplace(size_t(side) * size_t(side) * size_t(image.BytesPerPixel()));
        if (!resampled->data()) return 0;
        if (gluScaleImage(image.SourceFormat(), w, h, GL_UNSIGNED_BYTE, image.Pixels(), side, side, GL_UNSIGNED_BYTE,
                          resampled->data()) != 0)
            return 0;
        upload = {resampled->data(), side, side};
    }

    if (deleteOld && self->texture != 0) glDeleteTextures(1, &self->texture);
    self->texture = CreateLinearTexture();
    glTexImage2D(GL_TEXTURE_2D, 0, image.InternalFormat(), upload.width, upload.height, 0, image.SourceFormat(),
                 GL_UNSIGNED_BYTE, upload.pixels);

    if (image.HasAlpha()) self->hasAlpha = 1;
    self->width = float(w);
    self->height = float(h);
    self->textureWidth = upload.width;
    self->textureHeight = upload.height;
    return 1;
}

}  // namespace

int32_t SpriteLoadFromFile(Sprite* self, const char* file, int32_t blendMode, uint8_t scaleToPowerOfTwo) {
    self->blendMode = blendMode;
    DecodedImage image;
    if (!image.LoadFile(file)) return 0;
    if (!GlContextIsCurrent()) {
        DiagnoseLoad("image \"%s\" not loaded: no OpenGL context is current (open the window first)", file);
        return 0;
    }
    return MakeTexture(self, image, scaleToPowerOfTwo == 1, true);
}

// The name a previous load generated stays allocated: hosts may have handed it
// to other sprites with SetTexture.
int32_t SpriteLoadFromMemory(Sprite* self, const void* data, uint32_t size, int32_t imageType) {
    self->blendMode = 0;
    DecodedImage image;
    if (!image.LoadMemory(data, size, imageType)) return 0;
    return MakeTexture(self, image, false, false);
}

}  // namespace velmor
