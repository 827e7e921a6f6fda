// Shared state of the Win32 backend: the records behind the opaque types of
// platform.h, the one struct that holds the backend's process state, and the
// hooks between the backend's files. Included only inside platform/win32/.
//
// The system does most of the bookkeeping itself (classes, windows, the
// thread's message queue, the cursor counter); what is kept here is only what
// the system cannot answer: which engine procedure serves a class, which
// windows are engine windows, and the messages taken out of a thread's queue
// early to be counted.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/platform.h"

namespace velmor::platform {

struct Window {
    HWND handle = nullptr;
    HDC deviceContext = nullptr;  // the class's own device context (CS_OWNDC), taken once
    bool reparented = false;      // a child of a host window: never the active window
};

struct GlContext {
    HGLRC handle = nullptr;
};

namespace win32 {

using SwapIntervalExt = BOOL(WINAPI*)(int interval);

// Everything the backend remembers between calls, in one place. Guarded by
// `lock` except the atomics, which hooks and the swap setter read without it.
struct BackendState {
    std::mutex lock;
    // Engine procedure of every class registered through RegisterWindowClass,
    // by the class's atom.
    std::map<ATOM, WindowProcedure> procedures;
    // Records of the live engine windows and GL contexts; the records are
    // owned here, the system objects by whoever destroys them.
    std::vector<std::unique_ptr<Window>> windows;
    std::vector<std::unique_ptr<GlContext>> contexts;
    // Messages PendingMessages took out of a thread's queue to count them,
    // oldest first, by thread id; DispatchOneMessage serves them before the
    // system queue.
    std::map<DWORD, std::deque<MSG>> takenMessages;

    std::atomic<ClockFunction> clock{nullptr};
    std::atomic<MessageBoxPresenter> presenter{nullptr};
    std::atomic<SwapIntervalExt> swapIntervalExt{nullptr};
    // Numbers the temporary files of WriteFileAtomically.
    std::atomic<unsigned> temporarySequence{0};
};

BackendState& State();

// The one window procedure of every class registered here: it hands the
// message to the class's engine procedure and falls back to DefWindowProcA.
LRESULT CALLBACK ClassWindowProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);

// The engine window record of a system window, or null.
Window* EngineWindowOf(HWND handle);
// Forgets the taken messages of a window that is going away.
void DropMessages(HWND handle);

// Entry points come back from GetProcAddress as one generic function type.
template <typename Function>
Function FunctionCast(FARPROC address) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

}  // namespace win32
}  // namespace velmor::platform
