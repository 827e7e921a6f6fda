// What only Win32 windows carry, for the tests that pin it: the styles of a
// window and of its class, as the system reports them. Declared here, beside
// the Win32 side of test_platform.h; no system header leaks out.
#pragma once

#include <functional>

#include "support/platform/test_platform.h"

namespace velmor::test {

// The class style (CS_* bits) of the window's registered class.
unsigned int ClassStyle(WindowHandle window);
// The window style (WS_* bits) and the extended style (WS_EX_* bits).
unsigned int WindowStyle(WindowHandle window);
unsigned int ExtendedWindowStyle(WindowHandle window);

// What a program's message loop does with a message before translating and
// dispatching it (keyboard shortcuts): true when it was handled there. The
// input calls above serve this thread's messages through it while it is set;
// the argument is the MSG. An empty function clears it.
using MessagePreTranslator = std::function<bool(void* message)>;
void SetMessagePreTranslator(MessagePreTranslator translator);

}  // namespace velmor::test
