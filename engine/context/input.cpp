// Input polling and the cursor (Vel slots 10 to 17).
#include "context/vel.h"

namespace velmor {

int32_t VelGetMouseX(Vel*) { return 0; }
int32_t VelGetMouseY(Vel*) { return 0; }
int32_t VelShowMouseCursor(Vel*) { return 0; }
int32_t VelHideMouseCursor(Vel*) { return 0; }
int32_t VelMouseHit(Vel*, int32_t) { return 0; }
int32_t VelMouseDown(Vel*, int32_t) { return 0; }
int32_t VelKeyHit(Vel*, int32_t) { return 0; }
int32_t VelKeyDown(Vel*, int32_t) { return 0; }

}  // namespace velmor
