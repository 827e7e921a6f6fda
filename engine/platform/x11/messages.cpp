// The message queue: a FIFO of window messages, fed from the X event queue,
// one X event for an engine window becoming one message in arrival order,
// and the dispatch of one message to its window's procedure. The default
// handling that a procedure may leave a message to does nothing here.
#include <mutex>

#include "platform/x11/x11_internal.h"

namespace velmor::platform {
namespace {

// Called by PumpEvents and by the Post functions, possibly from another thread, so each push
// happens under queueLock.
void Append(const x11::QueuedMessage& message) {
    x11::Backend& state = x11::State();
    std::lock_guard<std::mutex> guard(state.queueLock);
    state.queue.push_back(message);
}

// Every routed event yields a message; an event with no case here stays message::Null and is still
// queued and dispatched.
x11::QueuedMessage Translate(Window* window, XEvent& event) {
    x11::QueuedMessage queued{window, message::Null, 0, 0};
    switch (event.type) {
        case ClientMessage:
            // Only the WM_DELETE_WINDOW protocol message becomes Close; other client messages stay
            // Null.
            if (Atom(event.xclient.message_type) == x11::WmProtocols() &&
                Atom(event.xclient.data.l[0]) == x11::WmDeleteWindow()) {
                queued.message = message::Close;
            }
            break;
        case ConfigureNotify:
            // A move without a size change stays Null. The stored size is updated first, so
            // 640x480 becoming 800x600 packs 800 and 600 into lParam.
            if (event.xconfigure.width != window->width || event.xconfigure.height != window->height) {
                window->width = event.xconfigure.width;
                window->height = event.xconfigure.height;
                queued.message = message::Size;
                queued.lParam = PackSize(window->width, window->height);
            }
            break;
        case Expose:
            queued.message = message::Paint;
            break;
        case FocusIn:
        case FocusOut:
            queued.message = message::Activate;
            queued.wParam = event.type == FocusIn ? 1 : 0;
            break;
        case KeyPress:
        case KeyRelease:
            queued.message = event.type == KeyPress ? message::KeyDown : message::KeyUp;
            // wParam carries the virtual-key code, 0 when the keycode maps to none; only presses
            // are noted for the input queries.
            queued.wParam = uintptr_t(x11::VirtualKeyFromKeycode(event.xkey.keycode));
            if (event.type == KeyPress) x11::NoteKeyPress(event.xkey.keycode);
            break;
        case ButtonPress:
        case ButtonRelease: {
            const bool down = event.type == ButtonPress;
            if (down) x11::NoteButtonPress(event.xbutton.button);
            // Buttons past the third, such as wheel buttons, are still noted as presses but queue
            // as Null.
            switch (event.xbutton.button) {
                case Button1: queued.message = down ? message::LeftButtonDown : message::LeftButtonUp; break;
                case Button2: queued.message = down ? message::MiddleButtonDown : message::MiddleButtonUp; break;
                case Button3: queued.message = down ? message::RightButtonDown : message::RightButtonUp; break;
                default: break;
            }
            break;
        }
        case MotionNotify:
            // No pointer coordinates are carried: wParam and lParam stay 0.
            queued.message = message::MouseMove;
            break;
        default:
            break;
    }
    return queued;
}
}  // namespace

namespace x11 {
void PumpEvents() {
    Display* display = GetDisplay();
    if (!display) return;
    // Drains only what is already pending, so pumping never waits for new events.
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MappingNotify) {
            // Sent to every client; it names no window.
            XRefreshKeyboardMapping(&event.xmapping);
            ForgetKeyMapping();
            continue;
        }
        Window* window = FindWindow(event.xany.window);
        // Events for windows not in the registry, such as a destroyed one, are discarded.
        if (!window) continue;
        Append(Translate(window, event));
    }
}

void DropMessages(Window* window) {
    Backend& state = State();
    std::lock_guard<std::mutex> guard(state.queueLock);
    auto& queue = state.queue;
    for (auto it = queue.begin(); it != queue.end();) {
        // erase returns the next element, so consecutive messages for the same window are all
        // removed.
        it = it->window == window ? queue.erase(it) : it + 1;
    }
}
}  // namespace x11

PumpResult DispatchOneMessage() {
    // Pumps first, so events that arrived since the last call are queued behind earlier posted
    // messages.
    x11::PumpEvents();
    x11::QueuedMessage taken{};
    {
        x11::Backend& state = x11::State();
        std::lock_guard<std::mutex> guard(state.queueLock);
        if (state.queue.empty()) return PumpResult::Empty;
        taken = state.queue.front();
        state.queue.pop_front();
    }
    // Quit is not dispatched to any procedure; its exit code in wParam is not handed back by this
    // function.
    if (taken.message == message::Quit) return PumpResult::Quit;
    // Outside the lock: the procedure may post messages of its own.
    if (taken.window && taken.window->procedure) {
        intptr_t result = 0;
        // The procedure's result is not used here.
        taken.window->procedure(taken.window, taken.message, taken.wParam, taken.lParam, result);
    }
    return PumpResult::Dispatched;
}

// The null window marks the quit message; the exit code rides in wParam.
void PostQuit(int exitCode) { Append(x11::QueuedMessage{nullptr, message::Quit, uintptr_t(exitCode), 0}); }

void PostWindowMessage(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    Append(x11::QueuedMessage{window, message, wParam, lParam});
}

// The count includes Null messages from untranslated events.
int PendingMessages() {
    x11::PumpEvents();
    x11::Backend& state = x11::State();
    std::lock_guard<std::mutex> guard(state.queueLock);
    return int(state.queue.size());
}

}  // namespace velmor::platform
