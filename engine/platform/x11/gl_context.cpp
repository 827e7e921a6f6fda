// GLX: the pixel format of an engine window, its direct rendering context,
// presenting, entry points, the window-system extension string and the
// swap-interval setters.
//
// Which extension may be used is the engine's decision, made from the strings
// handed out here; this file only resolves what it is asked for.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/x11/x11_internal.h"

namespace velmor::platform {
namespace {

int SetIntervalExt(int interval) {
    Display* display = x11::GetDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (!display || !drawable) return 0;
    x11::State().swapIntervalExt.load()(display, drawable, interval);
    return 1;
}
int SetIntervalMesa(int interval) { return x11::State().swapIntervalMesa.load()(unsigned(interval)) == 0; }
// The SGI extension refuses an interval of 0: nothing to switch off then.
int SetIntervalSgi(int interval) { return interval > 0 ? x11::State().swapIntervalSgi.load()(interval) == 0 : 1; }

// The visual a window carries: X fixes it when the window is created.
VisualID WindowVisual(Display* display, ::Window id) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, id, &attributes) || !attributes.visual) return 0;
    return XVisualIDFromVisual(attributes.visual);
}

}  // namespace

namespace x11 {

// RGBA, double-buffered, depth at least 16, stencil at least 1; among those
// with a visual (and, when `visual` is not 0, that visual), the first whose
// colour depth is nearest `colorBits`.
bool FindConfig(Display* display, int colorBits, VisualID visual, GLXFBConfig& chosen) {
    const int attributes[] = {GLX_X_RENDERABLE, True,   GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_RENDER_TYPE,
                              GLX_RGBA_BIT,     GLX_DOUBLEBUFFER, True,    GLX_DEPTH_SIZE, 16,
                              GLX_STENCIL_SIZE, 1,      GLX_RED_SIZE,      1,              GLX_GREEN_SIZE,
                              1,                GLX_BLUE_SIZE, 1,          None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), attributes, &count);
    if (!configs || count == 0) {
        if (configs) XFree(configs);
        return false;
    }
    int best = -1, bestDistance = 0;
    for (int i = 0; i < count; ++i) {
        XVisualInfo* info = glXGetVisualFromFBConfig(display, configs[i]);
        if (!info) continue;
        const VisualID id = info->visualid;
        XFree(info);
        if (visual && id != visual) continue;
        int red = 0, green = 0, blue = 0;
        glXGetFBConfigAttrib(display, configs[i], GLX_RED_SIZE, &red);
        glXGetFBConfigAttrib(display, configs[i], GLX_GREEN_SIZE, &green);
        glXGetFBConfigAttrib(display, configs[i], GLX_BLUE_SIZE, &blue);
        const int distance = std::abs(red + green + blue - colorBits);
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    if (best >= 0) chosen = configs[best];
    XFree(configs);
    return best >= 0;
}

}  // namespace x11

// Among the configurations the window's visual can carry, the nearest in
// colour depth.
bool SetWindowPixelFormat(Window* window, int colorBits) {
    Display* display = x11::GetDisplay();
    if (!display || !window) return false;
    const VisualID visual = WindowVisual(display, window->id);
    GLXFBConfig config{};
    if (!visual || !x11::FindConfig(display, colorBits, visual, config)) {
        std::fprintf(stderr,
                     "velmor: no GLX visual with RGBA, double buffering, depth >= 16 and stencil >= 1 "
                     "for %d colour bits (window visual 0x%lx)\n",
                     colorBits, static_cast<unsigned long>(visual));
        return false;
    }
    // Set once: a later call agrees only when it would choose the same.
    if (window->hasFormat) return window->config == config;
    window->config = config;
    window->hasFormat = true;
    return true;
}

GlContext* CreateGlContext(Window* window) {
    Display* display = x11::GetDisplay();
    if (!display || !window || !window->hasFormat) return nullptr;
    x11::ResetError();
    GLXContext context = glXCreateNewContext(display, window->config, GLX_RGBA_TYPE, nullptr, True);
    XSync(display, False);
    if (!context) {
        std::fprintf(stderr, "velmor: GLX refused an OpenGL rendering context\n");
        return nullptr;
    }
    return new GlContext{context};
}

bool MakeGlCurrent(Window* window, GlContext* context) {
    Display* display = x11::GetDisplay();
    if (!display || !window || !context) return false;
    return glXMakeCurrent(display, window->id, context->context) == True;
}

bool ReleaseGlCurrent() {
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

void PresentFrame(Window* window) {
    Display* display = x11::GetDisplay();
    if (display && window) glXSwapBuffers(display, window->id);
}

// glXGetProcAddressARB answers every name, existing or not.
void* GlEntryPoint(const char* name) {
    return reinterpret_cast<void*>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

// The effective list, client and server together: the client's list alone
// names swap-control extensions that do not work on every server.
std::string WindowSystemExtensions(Window*) {
    Display* display = x11::GetDisplay();
    if (!display) return {};
    const char* list = glXQueryExtensionsString(display, DefaultScreen(display));
    return list ? list : "";
}

SwapIntervalFunction SwapIntervalEntryPoint(Window*, const char* extension) {
    if (!extension) return nullptr;
    x11::Backend& state = x11::State();
    if (std::strcmp(extension, "GLX_EXT_swap_control") == 0) {
        state.swapIntervalExt = reinterpret_cast<x11::SwapIntervalExt>(GlEntryPoint("glXSwapIntervalEXT"));
        return state.swapIntervalExt.load() ? SetIntervalExt : nullptr;
    }
    if (std::strcmp(extension, "GLX_MESA_swap_control") == 0) {
        state.swapIntervalMesa = reinterpret_cast<x11::SwapIntervalMesa>(GlEntryPoint("glXSwapIntervalMESA"));
        return state.swapIntervalMesa.load() ? SetIntervalMesa : nullptr;
    }
    if (std::strcmp(extension, "GLX_SGI_swap_control") == 0) {
        state.swapIntervalSgi = reinterpret_cast<x11::SwapIntervalSgi>(GlEntryPoint("glXSwapIntervalSGI"));
        return state.swapIntervalSgi.load() ? SetIntervalSgi : nullptr;
    }
    return nullptr;
}

}  // namespace velmor::platform
