// Sprite slot 30: taking the settings of a material's named blocks. Each set
// value goes through the sprite's own methods in a fixed order: the image is
// loaded before the mask colour is keyed into it and before its filter is
// set, and the block's blend mode overrides the one the load writes.
#include "core/rounding.h"
#include "sprite/sprite.h"
#include "material/material_list.h"

namespace velmor {

int32_t SpriteApplyMaterial(Sprite* self, Material* material, const char* name) {
    if (!name) return 0;
    const SpriteMethods* m = self->methods;
    for (const MaterialEntry& entry : MaterialList()) {
        if (entry.owner != material || entry.name != name) continue;
        if (entry.red != -1.0f || entry.green != -1.0f || entry.blue != -1.0f) {
            m->SetColor(self, entry.red, entry.green, entry.blue);
        }
        if (entry.textureFile != "-1") m->LoadFromFile(self, entry.textureFile.c_str(), 0, 1);
        if (entry.maskRed != -1 || entry.maskGreen != -1 || entry.maskBlue != -1 || entry.maskAlpha != -1) {
            m->SetMaskColor(self, entry.maskRed, entry.maskGreen, entry.maskBlue, entry.maskAlpha);
        }
        if (entry.frameWidth != -1 || entry.frameHeight != -1) m->SetFrameSize(self, entry.frameWidth, entry.frameHeight);
        if (entry.alpha != -1.0f) m->SetAlpha(self, entry.alpha);
        if (entry.rotation != -1.0f) m->SetRotation(self, RoundToInt32OrIndefinite(entry.rotation));
        if (entry.zoom != -1.0f) m->SetZoom(self, entry.zoom);
        if (entry.blendMode != -1) m->SetBlendMode(self, entry.blendMode);
        if (entry.quality != -1) m->SetQuality(self, entry.quality);
    }
    return 0;
}

}  // namespace velmor
