// The message pump: PeekMessageA on the calling thread's queue (any window,
// no filter), WM_QUIT reported and never dispatched, everything else
// translated and dispatched to its window's procedure.
//
// Counting. Win32 cannot say how many messages wait in a queue, so
// PendingMessages takes them out (PeekMessageA, PM_REMOVE) into this
// thread's own FIFO in the backend state and counts that; DispatchOneMessage
// serves the FIFO before the system queue. Nothing is reordered: whatever is
// in the FIFO left the system queue before anything still in it, and was
// taken in the system's own order (posted messages, input, then WM_QUIT). A
// quit message taken early keeps its meaning: it waits in the FIFO and is
// reported, not dispatched, when its turn comes. Paint and timer messages
// are never taken early (the system makes them only for an empty queue, and
// a paint message stays until the window is painted, so taking it cannot
// end); a waiting paint counts as one message.
#include <iterator>

#include "platform/win32/win32_internal.h"

namespace velmor::platform {

// The engine's message numbers are the system's.
static_assert(message::Size == WM_SIZE && message::Activate == WM_ACTIVATE && message::Paint == WM_PAINT);
static_assert(message::Close == WM_CLOSE && message::Quit == WM_QUIT && message::SystemCommand == WM_SYSCOMMAND);
static_assert(message::KeyDown == WM_KEYDOWN && message::KeyUp == WM_KEYUP && message::MouseMove == WM_MOUSEMOVE);
static_assert(message::LeftButtonDown == WM_LBUTTONDOWN && message::LeftButtonUp == WM_LBUTTONUP);
static_assert(message::RightButtonDown == WM_RBUTTONDOWN && message::RightButtonUp == WM_RBUTTONUP);
static_assert(message::MiddleButtonDown == WM_MBUTTONDOWN && message::MiddleButtonUp == WM_MBUTTONUP);
static_assert(command::ScreenSave == SC_SCREENSAVE && command::MonitorPower == SC_MONITORPOWER);

namespace {

// Sent messages are delivered inside PeekMessageA in any case; these flags
// keep the generated ones (paint) where they are.
constexpr UINT TakeEarly = PM_REMOVE | PM_QS_SENDMESSAGE | PM_QS_POSTMESSAGE | PM_QS_INPUT;

bool TakeTaken(MSG& out) {
    win32::BackendState& state = win32::State();
    std::lock_guard<std::mutex> guard(state.lock);
    const auto found = state.takenMessages.find(GetCurrentThreadId());
    if (found == state.takenMessages.end() || found->second.empty()) return false;
    out = found->second.front();
    found->second.pop_front();
    if (found->second.empty()) state.takenMessages.erase(found);
    return true;
}

}  // namespace

namespace win32 {
void DropMessages(HWND handle) {
    BackendState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    for (auto taken = state.takenMessages.begin(); taken != state.takenMessages.end();) {
        auto& queue = taken->second;
        for (auto it = queue.begin(); it != queue.end();) it = it->hwnd == handle ? queue.erase(it) : std::next(it);
        taken = queue.empty() ? state.takenMessages.erase(taken) : std::next(taken);
    }
}
}  // namespace win32

PumpResult DispatchOneMessage() {
    MSG msg{};
    if (TakeTaken(msg)) {
        // As a PeekMessageA call would, deliver what other threads sent
        // meanwhile; their senders wait for it.
        MSG sent{};
        PeekMessageA(&sent, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    } else if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        return PumpResult::Empty;
    }
    if (msg.message == WM_QUIT) return PumpResult::Quit;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    return PumpResult::Dispatched;
}

void PostQuit(int exitCode) { PostQuitMessage(exitCode); }

void PostWindowMessage(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // A destroyed window's message goes nowhere (a null handle would make it
    // a message of the thread).
    if (window && window->handle) PostMessageA(window->handle, message, WPARAM(wParam), LPARAM(lParam));
}

int PendingMessages() {
    std::deque<MSG> arrived;
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, 0, 0, TakeEarly)) arrived.push_back(msg);

    win32::BackendState& state = win32::State();
    size_t count = 0;
    {
        std::lock_guard<std::mutex> guard(state.lock);
        if (!arrived.empty()) {
            auto& queue = state.takenMessages[GetCurrentThreadId()];
            queue.insert(queue.end(), arrived.begin(), arrived.end());
        }
        const auto found = state.takenMessages.find(GetCurrentThreadId());
        count = found == state.takenMessages.end() ? 0 : found->second.size();
    }
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_PAINT)) ++count;
    return int(count);
}

}  // namespace velmor::platform
