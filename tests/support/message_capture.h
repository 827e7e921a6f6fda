// Captures the engine's message boxes for assertions.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace velmor::test {

struct CapturedMessage {
    std::string text;
    std::string caption;
    platform::MessageIcon icon;
};

// Installs the capturing presenter (done once by the test main).
void CaptureMessageBoxes();
// Messages shown since the last call, oldest first; the list is emptied.
std::vector<CapturedMessage> TakeMessages();

}  // namespace velmor::test
