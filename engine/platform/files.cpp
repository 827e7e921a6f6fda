// File names as the engine's callers write them.
#include <algorithm>

#include "platform/platform.h"

namespace velmor::platform {

std::string NativePath(const char* name) {
    std::string path = name ? name : "";
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

}  // namespace velmor::platform
