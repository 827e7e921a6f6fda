// The millisecond tick counter (the monotonic clock of POSIX), with a hook
// for tests. The hook is this file's only state.
#include <time.h>

#include <atomic>

#include "platform/platform.h"

namespace velmor::platform {
namespace {
std::atomic<ClockFunction> installedClock{nullptr};
}

uint32_t TickCount() {
    if (ClockFunction clock = installedClock.load()) return clock();
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const uint64_t ms = uint64_t(now.tv_sec) * 1000u + uint64_t(now.tv_nsec) / 1000000u;
    return uint32_t(ms);
}

void SetClock(ClockFunction clock) { installedClock.store(clock); }

}  // namespace velmor::platform
