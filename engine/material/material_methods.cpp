#include "material/material.h"

namespace velmor {

const MaterialMethods* MaterialTable = nullptr;

void FillMaterialMethods(MaterialMethods& t) {
    t.Init = MaterialInit;
    t.Free = MaterialFree;
    t.Load = MaterialLoad;
}

static_assert(sizeof(MaterialMethods) == 3 * sizeof(void*), "Material has 3 slots");

// A material is only its address until Load.
int32_t MaterialInit(Material*) { return 0; }

}  // namespace velmor
