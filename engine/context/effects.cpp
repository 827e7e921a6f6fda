// Full-screen effects over the drawn frame (Vel slots 18 to 20).
#include "context/vel.h"

namespace velmor {

int32_t VelCreateScreenTexture(Vel*) { return 0; }
int32_t VelBlurScreen(Vel*, int32_t) { return 0; }
int32_t VelMotionBlur(Vel*, float) { return 0; }

}  // namespace velmor
