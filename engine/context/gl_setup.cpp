// The fixed OpenGL state, the 2D projection and the extension entry points.
#include "gl/gl.h"

#include <string>

#include "context/vel.h"
#include "core/library.h"
#include "gl/extensions.h"
#include "platform/platform.h"

namespace velmor {

void ResizeView(int32_t width, int32_t height) {
    if (height == 0) height = 1;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glViewport(0, 0, width, height);
    glOrtho(0.0, double(library().screenWidth), 0.0, double(library().screenHeight), 0.0, 128.0);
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

void LoadExtensions(platform::Window* window) {
    ExtensionEntryPoints& extensions = library().extensions;
    extensions.genQueries = reinterpret_cast<GenQueriesFn>(platform::GlEntryPoint("glGenQueries"));
    extensions.beginQuery = reinterpret_cast<BeginQueryFn>(platform::GlEntryPoint("glBeginQueryARB"));
    extensions.endQuery = reinterpret_cast<EndQueryFn>(platform::GlEntryPoint("glEndQueryARB"));
    extensions.getQueryObjectuiv =
        reinterpret_cast<GetQueryObjectuivFn>(platform::GlEntryPoint("glGetQueryObjectuivARB"));
    extensions.deleteQueries = reinterpret_cast<DeleteQueriesFn>(platform::GlEntryPoint("glDeleteQueries"));
    // Swap control: the first extension the window system lists for this
    // window whose setter resolves.
    extensions.swapInterval = nullptr;
    const std::string windowSystem = platform::WindowSystemExtensions(window);
    for (const char* name : SwapControlExtensions) {
        if (!ListsExtension(windowSystem.c_str(), name)) continue;
        extensions.swapInterval = platform::SwapIntervalEntryPoint(window, name);
        if (extensions.swapInterval) break;
    }
    // The query pointers may be non-null whatever the name; whether the
    // queries may be called is what the driver advertises.
    extensions.hasOcclusionQuery = HasGlExtension("GL_ARB_occlusion_query") || GlVersionAtLeast(1, 5);
}

}  // namespace velmor
