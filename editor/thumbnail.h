// The texture thumbnail of the "Material" tab: an image file decoded by the
// engine's image decoder into a QImage at the image's natural size. Uses the
// image library, whose state is process-wide: call it only on the preview
// thread, which does all of the editor's image decoding.
#pragma once

#include <QImage>

#include <string>

namespace velpe {

// A null image when the file cannot be decoded.
QImage DecodeThumbnail(const std::string& path);

}  // namespace velpe
