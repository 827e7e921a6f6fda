// Real input for the input tests on X11: XTest moves the pointer and presses
// keys and buttons on the test X server, as a user would (the input half of
// test_platform.h). Every call waits until the server has delivered the
// resulting events, so the engine's next query sees them. Uses its own
// connection. Declared here: what only X11 offers.
#pragma once

#include "support/platform/test_platform.h"

namespace velmor::test {

// Whether the server offers XTest.
bool HasXTest();

}  // namespace velmor::test
