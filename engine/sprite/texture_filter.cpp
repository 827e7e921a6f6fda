// The sprite's texture filter: its quality switch (SetQuality, slot 17).
#include "gl/textures.h"
#include "sprite/sprite.h"

namespace velmor {

int32_t SpriteSetQuality(Sprite* self, int32_t quality) {
    SetTextureFilter(self->texture, quality);
    return 0;
}

}  // namespace velmor
