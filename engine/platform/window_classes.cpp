// The process-wide registry of window class names.
#include <mutex>
#include <set>
#include <string>

#include "platform/platform.h"

namespace velmor::platform {
namespace {
// This one mutex guards every use of the set, so registering, unregistering and querying may come
// from different threads.
std::mutex registryLock;
std::set<std::string>& Registry() {
    static std::set<std::string> names;
    return names;
}
}  // namespace

bool RegisterWindowClass(const char* name) {
    std::lock_guard<std::mutex> guard(registryLock);
    // A null name is treated as the empty name; the result is false when the name was already
    // registered.
    return Registry().insert(name ? name : "").second;
}

bool UnregisterWindowClass(const char* name) {
    std::lock_guard<std::mutex> guard(registryLock);
    return Registry().erase(name ? name : "") == 1;
}

bool IsWindowClassRegistered(const char* name) {
    std::lock_guard<std::mutex> guard(registryLock);
    return Registry().count(name ? name : "") == 1;
}

}  // namespace velmor::platform
