// Face lookup for system fonts on this backend (fontconfig).
#pragma once

#include "platform/platform.h"
#include "platform/posix/glyph_raster.h"

namespace velmor::platform::x11 {

// The installed face that best answers the request's face name, weight and
// slant; an unknown name finds a similar face. False when fontconfig finds
// no face at all.
bool FindFontFace(const FontRequest& request, posix::FontFile& face);

}  // namespace velmor::platform::x11
