// GLX: the pixel format of an engine window, its direct rendering context,
// presenting, entry points and the swap interval.
#include <cstring>

#include "platform/x11/x11_internal.h"

namespace velmor::platform {
namespace {

bool ListsExtension(const char* list, const char* name) {
    if (!list) return false;
    const size_t length = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += length) {
        if ((p == list || p[-1] == ' ') && (p[length] == ' ' || p[length] == '\0')) return true;
    }
    return false;
}

using SwapIntervalExt = void (*)(Display*, GLXDrawable, int);
using SwapIntervalMesa = int (*)(unsigned int);
using SwapIntervalSgi = int (*)(int);

SwapIntervalExt swapIntervalExt = nullptr;
SwapIntervalMesa swapIntervalMesa = nullptr;
SwapIntervalSgi swapIntervalSgi = nullptr;

int SetIntervalExt(int interval) {
    Display* display = x11::GetDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (!display || !drawable) return 0;
    swapIntervalExt(display, drawable, interval);
    return 1;
}
int SetIntervalMesa(int interval) { return swapIntervalMesa(unsigned(interval)) == 0; }
// The SGI extension refuses an interval of 0: nothing to switch off then.
int SetIntervalSgi(int interval) { return interval > 0 ? swapIntervalSgi(interval) == 0 : 1; }

}  // namespace

PixelFormat* ChoosePixelFormat(Window* window, int) {
    if (!window || !window->hasFormat) return nullptr;
    return &window->format;
}

GlContext* CreateGlContext(Window*, PixelFormat* format) {
    Display* display = x11::GetDisplay();
    if (!display || !format) return nullptr;
    x11::ResetError();
    GLXContext context = glXCreateNewContext(display, format->config, GLX_RGBA_TYPE, nullptr, True);
    XSync(display, False);
    if (!context) return nullptr;
    return new GlContext{context};
}

bool MakeCurrent(Window* window, GlContext* context) {
    Display* display = x11::GetDisplay();
    if (!display || !window || !context) return false;
    return glXMakeCurrent(display, window->id, context->context) == True;
}

bool ReleaseCurrent() {
    Display* display = x11::GetDisplay();
    if (!display) return false;
    return glXMakeCurrent(display, None, nullptr) == True;
}

bool DeleteGlContext(GlContext* context) {
    Display* display = x11::GetDisplay();
    if (!display || !context) return false;
    glXDestroyContext(display, context->context);
    delete context;
    return true;
}

void SwapBuffers(Window* window) {
    Display* display = x11::GetDisplay();
    if (display && window) glXSwapBuffers(display, window->id);
}

void* GetProcAddress(const char* name) {
    return reinterpret_cast<void*>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

SwapIntervalFunction GetSwapIntervalFunction(Window*) {
    Display* display = x11::GetDisplay();
    if (!display) return nullptr;
    // The effective list (client and server together): the client alone may
    // name extensions that do not work on this server.
    const char* list = glXQueryExtensionsString(display, DefaultScreen(display));
    if (ListsExtension(list, "GLX_EXT_swap_control")) {
        swapIntervalExt = reinterpret_cast<SwapIntervalExt>(GetProcAddress("glXSwapIntervalEXT"));
        if (swapIntervalExt) return SetIntervalExt;
    }
    if (ListsExtension(list, "GLX_MESA_swap_control")) {
        swapIntervalMesa = reinterpret_cast<SwapIntervalMesa>(GetProcAddress("glXSwapIntervalMESA"));
        if (swapIntervalMesa) return SetIntervalMesa;
    }
    if (ListsExtension(list, "GLX_SGI_swap_control")) {
        swapIntervalSgi = reinterpret_cast<SwapIntervalSgi>(GetProcAddress("glXSwapIntervalSGI"));
        if (swapIntervalSgi) return SetIntervalSgi;
    }
    return nullptr;
}

}  // namespace velmor::platform
