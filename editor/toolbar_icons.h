// The four 16 x 16 toolbar icons, drawn in code with an alpha channel so that
// the program carries no image files of its own.
#pragma once

#include <QImage>

namespace velpe {

enum class ToolbarIcon { NewPage, OpenFolder, SaveDiskette, AboutInformation };

// A 16 x 16 ARGB image; pixels outside the drawing are fully transparent.
QImage DrawToolbarIcon(ToolbarIcon icon);

}  // namespace velpe
