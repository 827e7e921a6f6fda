/*
 * Reads the current GL context's extension list and version string to decide which entry points
 * the engine may call. A null string from either query gives false.
 */
#include "gl/extensions.h"

#include <cstdio>
#include <cstring>

#include "gl/gl.h"

namespace velmor {

bool ListsExtension(const char* list, const char* name) {
    if (!list || !name || !*name) return false;
    const size_t length = std::strlen(name);
    // Each match needs a space or the list's edge on both sides, so "GL_ARB_foo" does not match
    // inside "GL_ARB_foo_bar". The search then resumes past that match.
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += length) {
        const bool starts = p == list || p[-1] == ' ';
        const bool ends = p[length] == ' ' || p[length] == '\0';
        if (starts && ends) return true;
    }
    return false;
}

bool HasGlExtension(const char* name) {
    return ListsExtension(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), name);
}

bool GlVersionAtLeast(int major, int minor) {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int haveMajor = 0, haveMinor = 0;
    // A version string "1.5 vendor text" parses to 1 and 5: it meets (1, 5) but not (2, 0).
    if (!version || std::sscanf(version, "%d.%d", &haveMajor, &haveMinor) != 2) return false;
    return haveMajor > major || (haveMajor == major && haveMinor >= minor);
}

}  // namespace velmor
