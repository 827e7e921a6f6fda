/*
 * The presenter installed by CaptureMessageBoxes appends each box to a function-local static list
 * under a mutex. TakeMessages swaps that list out under the same lock, so each message is returned
 * exactly once and the list starts empty again.
 */
#include "support/message_capture.h"

#include <mutex>

namespace velmor::test {
namespace {
std::mutex lock;
std::vector<CapturedMessage>& Messages() {
    static std::vector<CapturedMessage> messages;
    return messages;
}
void Capture(const char* text, const char* caption, platform::MessageIcon icon) {
    std::lock_guard<std::mutex> guard(lock);
    Messages().push_back({text ? text : "", caption ? caption : "", icon});
}
}  // namespace

void CaptureMessageBoxes() { platform::SetMessageBoxPresenter(Capture); }

std::vector<CapturedMessage> TakeMessages() {
    std::lock_guard<std::mutex> guard(lock);
    std::vector<CapturedMessage> taken;
    taken.swap(Messages());
    return taken;
}

}  // namespace velmor::test
