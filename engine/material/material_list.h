// MaterialList: the library-wide list of material entries, in insertion
// order, shared by every Material. Entries are added by a Material's Load and
// removed only by its Free; sprites take copies of the values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Material;

namespace velmor {

// One named block of a material file. Every field starts at its not-set
// marker; a value equal to the marker counts as not set.
struct MaterialEntry {
    std::string name;
    float red = -1.0f, green = -1.0f, blue = -1.0f;
    std::string textureFile = "-1";
    int32_t maskRed = -1, maskGreen = -1, maskBlue = -1, maskAlpha = -1;
    int32_t frameWidth = -1, frameHeight = -1;
    float alpha = -1.0f;
    float rotation = -1.0f;
    float zoom = -1.0f;
    int32_t blendMode = -1;
    int32_t quality = -1;
    const Material* owner = nullptr;
};

// Creates the empty list at library load.
void CreateMaterialList();
// The list itself.
std::vector<MaterialEntry>& MaterialList();
// Drops every entry `owner` loaded; the others keep their order.
void RemoveMaterialEntries(const Material* owner);

}  // namespace velmor
