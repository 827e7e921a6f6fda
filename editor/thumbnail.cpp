/*
 * Decodes an image file with the engine decoder and copies its pixels into an ARGB32 QImage,
 * flipping the row order and swapping red and blue where the source is BGR.
 */
#include "thumbnail.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include "image/image_decoding.h"

namespace velpe {

QImage DecodeThumbnail(const std::string& path) {
    velmor::DecodedImage decoded;
    if (!decoded.LoadFile(path.c_str())) return {};
    const int width = decoded.Width();
    const int height = decoded.Height();
    const int bytes = decoded.BytesPerPixel();
    // BGR source bytes (10, 20, 30) give red 30, green 20, blue 10.
    const bool bgr = decoded.SourceFormat() == GL_BGR || decoded.SourceFormat() == GL_BGRA;
    QImage image(width, height, QImage::Format_ARGB32);
    if (image.isNull()) return {};
    for (int row = 0; row < height; ++row) {
        // The decoder delivers the bottom row first; a QImage starts at the top.
        const uint8_t* source = decoded.Pixels() + size_t(row) * size_t(width) * size_t(bytes);
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(height - 1 - row));
        for (int x = 0; x < width; ++x, source += bytes) {
            const int r = bgr ? source[2] : source[0];
            const int b = bgr ? source[0] : source[2];
            // Without a fourth byte the pixel is opaque.
            target[x] = qRgba(r, source[1], b, bytes == 4 ? source[3] : 255);
        }
    }
    return image;
}

}  // namespace velpe
