// WGL: the window's pixel format, its rendering context, presenting, entry
// points, the WGL extension string and the swap interval.
//
// What is not decided here: whether an entry point may be called. The engine
// reads the extension strings for that; a driver may hand out an address for
// a name it does not support.
#include <cstdio>
#include <cstring>

#include "platform/win32/win32_internal.h"

namespace velmor::platform {
namespace {

using GetExtensionsStringArb = const char*(WINAPI*)(HDC deviceContext);
using GetExtensionsStringExt = const char*(WINAPI*)();

// Some drivers answer a name they do not have with a small integer instead of
// null.
bool IsAddress(PROC address) {
    const auto value = reinterpret_cast<intptr_t>(address);
    return value != 0 && value != 1 && value != 2 && value != 3 && value != -1;
}

// wglSwapIntervalEXT returns a BOOL; the engine's shape is int (int).
int SetSwapIntervalExt(int interval) {
    const win32::SwapIntervalExt set = win32::State().swapIntervalExt.load();
    return set && set(interval) ? 1 : 0;
}

}  // namespace

bool SetWindowPixelFormat(Window* window, int colorBits) {
    if (!window || !window->deviceContext) return false;
    PIXELFORMATDESCRIPTOR descriptor{};
    static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40);
    descriptor.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    descriptor.nVersion = 1;
    descriptor.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    descriptor.iPixelType = PFD_TYPE_RGBA;
    descriptor.cColorBits = BYTE(colorBits);
    descriptor.cDepthBits = 16;
    descriptor.cStencilBits = 1;
    descriptor.iLayerType = PFD_MAIN_PLANE;
    // ChoosePixelFormat picks the offered format nearest the descriptor.
    const int format = ChoosePixelFormat(window->deviceContext, &descriptor);
    if (format == 0) {
        std::fprintf(stderr,
                     "velmor: no pixel format with RGBA, double buffering, depth >= 16 and stencil >= 1 "
                     "for %d colour bits\n",
                     colorBits);
        return false;
    }
    if (SetPixelFormat(window->deviceContext, format, &descriptor)) return true;
    std::fprintf(stderr, "velmor: the window refused pixel format %d (error %lu)\n", format, GetLastError());
    return false;
}

GlContext* CreateGlContext(Window* window) {
    if (!window || !window->deviceContext) return nullptr;
    const HGLRC handle = wglCreateContext(window->deviceContext);
    if (!handle) {
        std::fprintf(stderr, "velmor: WGL refused an OpenGL rendering context (error %lu)\n", GetLastError());
        return nullptr;
    }
    win32::BackendState& state = win32::State();
    std::lock_guard<std::mutex> guard(state.lock);
    state.contexts.push_back(std::make_unique<GlContext>(GlContext{handle}));
    return state.contexts.back().get();
}

bool MakeGlCurrent(Window* window, GlContext* context) {
    if (!window || !context) return false;
    return wglMakeCurrent(window->deviceContext, context->handle) != 0;
}

bool ReleaseGlCurrent() { return wglMakeCurrent(nullptr, nullptr) != 0; }

bool DeleteGlContext(GlContext* context) {
    if (!context) return false;
    const bool ok = wglDeleteContext(context->handle) != 0;
    win32::BackendState& state = win32::State();
    std::lock_guard<std::mutex> guard(state.lock);
    auto& contexts = state.contexts;
    for (auto it = contexts.begin(); it != contexts.end(); ++it) {
        if (it->get() == context) {
            contexts.erase(it);
            break;
        }
    }
    return ok;
}

void PresentFrame(Window* window) {
    if (window) SwapBuffers(window->deviceContext);
}

// wglGetProcAddress knows extension and post-1.1 names only (and only with a
// current context); the OpenGL 1.1 names are exports of opengl32 itself.
void* GlEntryPoint(const char* name) {
    if (!name) return nullptr;
    PROC address = wglGetProcAddress(name);
    if (!IsAddress(address)) {
        const HMODULE opengl = GetModuleHandleA("opengl32.dll");
        address = opengl ? GetProcAddress(opengl, name) : nullptr;
    }
    if (!IsAddress(address)) return nullptr;
    return reinterpret_cast<void*>(address);
}

// Both getters need a current context; without one, or without either
// getter, there are no WGL extensions to report.
std::string WindowSystemExtensions(Window* window) {
    const char* list = nullptr;
    if (const PROC arb = wglGetProcAddress("wglGetExtensionsStringARB"); IsAddress(arb)) {
        list = win32::FunctionCast<GetExtensionsStringArb>(arb)(window ? window->deviceContext : wglGetCurrentDC());
    }
    if (!list) {
        if (const PROC ext = wglGetProcAddress("wglGetExtensionsStringEXT"); IsAddress(ext)) {
            list = win32::FunctionCast<GetExtensionsStringExt>(ext)();
        }
    }
    return list ? list : "";
}

SwapIntervalFunction SwapIntervalEntryPoint(Window*, const char* extension) {
    if (!extension || std::strcmp(extension, "WGL_EXT_swap_control") != 0) return nullptr;
    const PROC address = wglGetProcAddress("wglSwapIntervalEXT");
    if (!IsAddress(address)) return nullptr;
    win32::State().swapIntervalExt.store(win32::FunctionCast<win32::SwapIntervalExt>(address));
    return SetSwapIntervalExt;
}

}  // namespace velmor::platform
