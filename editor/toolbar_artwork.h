// The artwork of the four 16 x 16 toolbar icons, shared by both front-ends:
// a blank page (New), a folder with a page (Open), a page with a diskette
// (Save) and a round blue information sign (About). Each icon is 256 pixels,
// top row first, as 0xAARRGGBB with straight (not premultiplied) alpha;
// pixels outside the drawing are fully transparent. The program carries the
// pictures in its code, so it needs no image files of its own.
#pragma once

#include <array>
#include <cstdint>

namespace velpe {

enum class ToolbarIcon { NewPage, OpenFolder, SaveDiskette, AboutInformation };

inline constexpr int ToolbarIconSize = 16;
using ToolbarIconPixels = std::array<uint32_t, ToolbarIconSize * ToolbarIconSize>;

const ToolbarIconPixels& ToolbarIconArtwork(ToolbarIcon icon);

}  // namespace velpe
