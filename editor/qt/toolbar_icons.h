// The four toolbar icons as Qt images, made from the shared artwork.
#pragma once

#include <QImage>

#include "toolbar_artwork.h"

namespace velpe {

// A 16 x 16 ARGB image; pixels outside the drawing are fully transparent.
QImage DrawToolbarIcon(ToolbarIcon icon);

}  // namespace velpe
