// The process-wide registry of window classes: a name and the window
// procedure every window of the class sends its messages to.
#include <mutex>

#include "platform/x11/x11_internal.h"

namespace velmor::platform {

bool RegisterWindowClass(const char* name, WindowProcedure procedure) {
    x11::Backend& state = x11::State();
    std::lock_guard<std::mutex> guard(state.classesLock);
    return state.classes.emplace(name ? name : "", procedure).second;
}

bool UnregisterWindowClass(const char* name) {
    x11::Backend& state = x11::State();
    std::lock_guard<std::mutex> guard(state.classesLock);
    return state.classes.erase(name ? name : "") == 1;
}

bool IsWindowClassRegistered(const char* name) {
    x11::Backend& state = x11::State();
    std::lock_guard<std::mutex> guard(state.classesLock);
    return state.classes.count(name ? name : "") == 1;
}

namespace x11 {
WindowProcedure ClassProcedure(const char* className) {
    Backend& state = State();
    std::lock_guard<std::mutex> guard(state.classesLock);
    const auto found = state.classes.find(className ? className : "");
    return found == state.classes.end() ? nullptr : found->second;
}
}  // namespace x11

}  // namespace velmor::platform
