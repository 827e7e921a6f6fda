// Full-screen effects over the drawn frame (Vel slots 18 to 20): the frame
// buffer is copied into the context's one screen texture and drawn back over
// the screen. The effects do not own the texture's lifetime; it lives with the
// GL context.
#include "gl/gl.h"
#include "core/library.h"
#include "gl/textures.h"
#include "gl/unit_quad.h"
#include "image/power_of_two.h"
#include "context/vel.h"

namespace velmor {
namespace {

// The copy redefines level 0 each time: RGB, no alpha, so the texture's
// opacity is the current colour's alpha alone.
void CopyScreen(int32_t width, int32_t height) {
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 0, 0, width, height, 0);
}

// Both effects draw the screen texture stretched over width x height pixels
// from the bottom-left corner, alpha blended.
void BeginScreenQuads(const Vel* self, int32_t width, int32_t height) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glEnable(GL_BLEND);
    glScalef(float(width), float(height), 0.0f);
    glBindTexture(GL_TEXTURE_2D, self->screenTexture);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void EndScreenQuads() {
    glDisable(GL_BLEND);
    glPopMatrix();
}

}  // namespace

int32_t VelCreateScreenTexture(Vel* self) {
    self->screenTexture = CreateLinearTexture();
    return 0;
}

int32_t VelMotionBlur(Vel* self, float alpha) {
    const int32_t side = NextPowerOfTwo(library().screenWidth, library().screenHeight);
    BeginScreenQuads(self, side, side);
    glColor4f(1.0f, 1.0f, 1.0f, alpha);
    // Last frame's capture over this frame's scene ...
    DrawUnitQuad(0.0f, 0.0f);
    EndScreenQuads();
    // ... and the blended result becomes the next frame's trail.
    CopyScreen(side, side);
    return 0;
}

int32_t VelBlurScreen(Vel* self, int32_t passes) {
    const int32_t width = library().screenWidth;
    const int32_t height = library().screenHeight;
    BeginScreenQuads(self, width, height);
    for (int32_t pass = 1; pass <= passes; ++pass) {
        CopyScreen(width, height);
        // Four copies shifted by half a texel each way. Laid over one another
        // with alphas 1, 1/2, 1/3, 1/4 they end up weighted a quarter each, and
        // linear filtering between neighbouring texels makes the sum a 3 x 3
        // blur.
        int n = 0;
        for (int j = 0; j < 2; ++j) {
            for (int k = 0; k < 2; ++k) {
                glColor4f(1.0f, 1.0f, 1.0f, 1.0f / float(n + 1));
                DrawUnitQuad((float(j) - 0.5f) / float(width), (float(k) - 0.5f) / float(height));
                ++n;
            }
        }
    }
    EndScreenQuads();
    return 0;
}

}  // namespace velmor
