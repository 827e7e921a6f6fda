// The texture thumbnail of the "Material" tab as a QImage at the image's
// natural size, from a picture the engine's image decoder delivered.
#pragma once

#include <QImage>

#include <string>

#include "velmor_host.h"

namespace velpe {

QImage ThumbnailImage(const velmor::host::DecodedPicture& picture);

// Decodes an image file with the engine's decoder; a null image when the file
// cannot be decoded. The image library's state is process-wide: call it only
// on the preview thread, which does all of the editor's image decoding.
QImage DecodeThumbnail(const std::string& path);

}  // namespace velpe
