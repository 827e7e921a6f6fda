/*
 * Copies the shared artwork pixel for pixel: its straight-alpha 0xAARRGGBB values are what
 * Format_ARGB32 stores, so no conversion is needed.
 */
#include "toolbar_icons.h"

namespace velpe {

QImage DrawToolbarIcon(ToolbarIcon icon) {
    QImage image(ToolbarIconSize, ToolbarIconSize, QImage::Format_ARGB32);
    const ToolbarIconPixels& pixels = ToolbarIconArtwork(icon);
    for (int y = 0; y < ToolbarIconSize; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < ToolbarIconSize; ++x) row[x] = pixels[size_t(y * ToolbarIconSize + x)];
    }
    return image;
}

}  // namespace velpe
