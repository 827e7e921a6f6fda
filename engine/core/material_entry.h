// One named block of a material file, as the library-wide MaterialList holds
// it. A plain record of the library state; material/ fills and reads it.
#pragma once

#include <cstdint>
#include <string>

struct Material;

namespace velmor {

// Every field starts at its not-set marker; a value equal to the marker
// counts as not set.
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

}  // namespace velmor
