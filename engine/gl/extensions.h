// Extension strings: the one search of a space-separated extension list, the
// GL context's own list and version, and the window-system swap-control
// extensions the engine can use, in order of preference. The engine decides
// from these which entry points it may call; the platform only hands out the
// strings and the pointers.
#pragma once

namespace velmor {

// Whether `list` (space-separated, may be null) names `name` as a whole word.
bool ListsExtension(const char* list, const char* name);
// Whether the current GL context lists `name` among its extensions.
bool HasGlExtension(const char* name);
// Whether the current GL context's version is at least major.minor.
bool GlVersionAtLeast(int major, int minor);

// Swap-control extensions of WGL and GLX, best first; the first one that a
// window's extension string lists and whose setter resolves is used.
inline constexpr const char* SwapControlExtensions[] = {"WGL_EXT_swap_control", "GLX_EXT_swap_control",
                                                        "GLX_MESA_swap_control", "GLX_SGI_swap_control"};

}  // namespace velmor
