// The message queue: a FIFO of window messages, fed from the X event queue,
// one X event for an engine window becoming one message in arrival order.
#include <deque>
#include <mutex>

#include "platform/x11/x11_internal.h"

namespace velmor::platform {
namespace {
std::mutex queueLock;
std::deque<Message>& Queue() {
    static std::deque<Message> queue;
    return queue;
}

void Append(const Message& message) {
    std::lock_guard<std::mutex> guard(queueLock);
    Queue().push_back(message);
}

intptr_t PackSize(int width, int height) {
    return intptr_t((uint32_t(width) & 0xFFFF) | ((uint32_t(height) & 0xFFFF) << 16));
}

Message Translate(Window* window, XEvent& event) {
    Message message{window, WM_NULL, 0, 0};
    switch (event.type) {
        case ClientMessage:
            if (Atom(event.xclient.message_type) == x11::WmProtocols() &&
                Atom(event.xclient.data.l[0]) == x11::WmDeleteWindow()) {
                message.message = WM_CLOSE;
            }
            break;
        case ConfigureNotify:
            if (event.xconfigure.width != window->width || event.xconfigure.height != window->height) {
                window->width = event.xconfigure.width;
                window->height = event.xconfigure.height;
                message.message = WM_SIZE;
                message.lParam = PackSize(window->width, window->height);
            }
            break;
        case Expose:
            message.message = WM_PAINT;
            break;
        case FocusIn:
        case FocusOut:
            message.message = WM_ACTIVATE;
            message.wParam = event.type == FocusIn ? 1 : 0;
            break;
        case KeyPress:
        case KeyRelease:
            message.message = event.type == KeyPress ? WM_KEYDOWN : WM_KEYUP;
            message.wParam = uintptr_t(x11::VirtualKeyFromKeycode(event.xkey.keycode));
            if (event.type == KeyPress) x11::NoteKeyPress(event.xkey.keycode);
            break;
        case ButtonPress:
        case ButtonRelease: {
            const bool down = event.type == ButtonPress;
            if (down) x11::NoteButtonPress(event.xbutton.button);
            switch (event.xbutton.button) {
                case Button1: message.message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP; break;
                case Button2: message.message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP; break;
                case Button3: message.message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP; break;
                default: break;
            }
            break;
        }
        case MotionNotify:
            message.message = WM_MOUSEMOVE;
            break;
        default:
            break;
    }
    return message;
}
}  // namespace

namespace x11 {
void PumpEvents() {
    Display* display = GetDisplay();
    if (!display) return;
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
        if (!window) continue;
        Append(Translate(window, event));
    }
}

void DropMessages(Window* window) {
    std::lock_guard<std::mutex> guard(queueLock);
    auto& queue = Queue();
    for (auto it = queue.begin(); it != queue.end();) {
        it = it->window == window ? queue.erase(it) : it + 1;
    }
}
}  // namespace x11

bool PeekMessage(Message& out) {
    x11::PumpEvents();
    std::lock_guard<std::mutex> guard(queueLock);
    if (Queue().empty()) return false;
    out = Queue().front();
    Queue().pop_front();
    return true;
}

void PostQuitMessage(int exitCode) { Append(Message{nullptr, WM_QUIT, uintptr_t(exitCode), 0}); }

void PostMessage(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    Append(Message{window, message, wParam, lParam});
}

int PendingMessages() {
    x11::PumpEvents();
    std::lock_guard<std::mutex> guard(queueLock);
    return int(Queue().size());
}

}  // namespace velmor::platform
