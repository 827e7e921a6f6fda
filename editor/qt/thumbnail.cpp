/*
 * Copies a decoded picture's RGBA bytes into an ARGB32 QImage, and decodes a file into one; a
 * failed decode or a failed image allocation gives a null image.
 */
#include "thumbnail.h"

namespace velpe {

QImage ThumbnailImage(const velmor::host::DecodedPicture& picture) {
    QImage image(picture.width, picture.height, QImage::Format_ARGB32);
    if (image.isNull()) return {};
    const uint8_t* source = picture.rgba.data();
    for (int row = 0; row < picture.height; ++row) {
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(row));
        // Four bytes per pixel in R, G, B, A order, read in order from the image's top row down.
        for (int x = 0; x < picture.width; ++x, source += 4) target[x] = qRgba(source[0], source[1], source[2], source[3]);
    }
    return image;
}

QImage DecodeThumbnail(const std::string& path) {
    velmor::host::DecodedPicture picture;
    if (!velmor::host::DecodeImageFile(path.c_str(), picture)) return {};
    return ThumbnailImage(picture);
}

}  // namespace velpe
