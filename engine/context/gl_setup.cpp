// The fixed OpenGL state, the 2D projection and the extension entry points.
#include "gl/gl.h"

#include <cstring>

#include "core/library.h"
#include "context/vel.h"
#include "platform/platform.h"

namespace velmor {

void ResizeView(int32_t width, int32_t height) {
    if (height == 0) height = 1;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glViewport(0, 0, width, height);
    glOrtho(0.0, double(ScreenWidth), 0.0, double(ScreenHeight), 0.0, 128.0);
    glMatrixMode(GL_MODELVIEW);
}

int32_t InitGLState() {
    glEnable(GL_TEXTURE_2D);
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_FASTEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_POINT_SMOOTH);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
    return 1;
}

namespace {
bool HasGlExtension(const char* name) {
    const char* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!list) return false;
    const size_t length = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += length) {
        const bool starts = p == list || p[-1] == ' ';
        const bool ends = p[length] == ' ' || p[length] == '\0';
        if (starts && ends) return true;
    }
    return false;
}

bool GlVersionAtLeast(int major, int minor) {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int have_major = 0, have_minor = 0;
    if (!version || std::sscanf(version, "%d.%d", &have_major, &have_minor) != 2) return false;
    return have_major > major || (have_major == major && have_minor >= minor);
}
}  // namespace

void LoadExtensions(platform::Window* window) {
    Extensions.glGenQueries = reinterpret_cast<GenQueriesFn>(platform::GetProcAddress("glGenQueries"));
    Extensions.glBeginQueryARB = reinterpret_cast<BeginQueryFn>(platform::GetProcAddress("glBeginQueryARB"));
    Extensions.glEndQueryARB = reinterpret_cast<EndQueryFn>(platform::GetProcAddress("glEndQueryARB"));
    Extensions.glGetQueryObjectuivARB =
        reinterpret_cast<GetQueryObjectuivFn>(platform::GetProcAddress("glGetQueryObjectuivARB"));
    Extensions.glDeleteQueries = reinterpret_cast<DeleteQueriesFn>(platform::GetProcAddress("glDeleteQueries"));
    Extensions.wglSwapIntervalEXT = platform::GetSwapIntervalFunction(window);
    // The pointers above are never null for this driver, whatever the name;
    // whether the queries may be called is what the driver advertises.
    Extensions.hasOcclusionQuery = HasGlExtension("GL_ARB_occlusion_query") || GlVersionAtLeast(1, 5);
}

}  // namespace velmor
