// The millisecond tick counter, with a hook for tests.
#include "platform/win32/win32_internal.h"

namespace velmor::platform {

// GetTickCount already is the design's clock: milliseconds since start-up,
// 32 bits, wrapping after 49.7 days.
uint32_t TickCount() {
    if (ClockFunction clock = win32::State().clock.load()) return clock();
    return uint32_t(GetTickCount());
}

void SetClock(ClockFunction clock) { win32::State().clock.store(clock); }

}  // namespace velmor::platform
