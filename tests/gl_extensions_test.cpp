// The extension-string search the engine's decisions rest on: a name counts
// only as a whole space-separated word of the list.
#include <gtest/gtest.h>

#include "gl/extensions.h"

namespace velmor::test {
namespace {

TEST(ExtensionStrings, ANameCountsOnlyAsAWholeWord) {
    const struct {
        const char* list;
        const char* name;
        bool listed;
    } cases[] = {
        {"GLX_EXT_swap_control", "GLX_EXT_swap_control", true},
        {"GLX_ARB_a GLX_EXT_swap_control GLX_ARB_b", "GLX_EXT_swap_control", true},
        {"GLX_ARB_a GLX_EXT_swap_control", "GLX_EXT_swap_control", true},
        {"GLX_EXT_swap_control ", "GLX_EXT_swap_control", true},
        // A longer name that starts or ends with it is another extension.
        {"GLX_EXT_swap_control_tear", "GLX_EXT_swap_control", false},
        {"WGL_EXT_swap_control_tear GLX_EXT_swap_control", "GLX_EXT_swap_control", true},
        {"XGL_ARB_occlusion_query", "GL_ARB_occlusion_query", false},
        {"GL_ARB_occlusion_query2", "GL_ARB_occlusion_query", false},
        {"GL_ARB_occlusion_query2 GL_ARB_occlusion_query", "GL_ARB_occlusion_query", true},
        {"", "GL_ARB_occlusion_query", false},
        {nullptr, "GL_ARB_occlusion_query", false},
        {"GL_ARB_a GL_ARB_b", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << (c.list ? c.list : "(null)") << "\" / " << c.name);
        EXPECT_EQ(ListsExtension(c.list, c.name), c.listed);
    }
}

}  // namespace
}  // namespace velmor::test
