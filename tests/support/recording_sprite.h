// A Sprite method table whose setters, loaders and drawing write down each
// call instead of doing it ("SetZoom(1.5)", "DrawFrame(100,568,65,0)"), for
// tests of code that drives a sprite through its table. Slots it does not
// record are the real ones.
#pragma once

#include <string>
#include <vector>

#include "velmor/velmor.h"

namespace velmor::test {

using SpriteCalls = std::vector<std::string>;

const SpriteMethods* RecordingSpriteMethods();
// Calls recorded since the last TakeSpriteCalls, oldest first; the log is emptied.
SpriteCalls TakeSpriteCalls();

}  // namespace velmor::test
