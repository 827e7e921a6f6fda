#include "texture/material.h"
#include "texture/material_list.h"

namespace velmor {

const MaterialMethods* MaterialTable = nullptr;

void FillMaterialMethods(MaterialMethods& t) {
    t.Init = MaterialInit;
    t.Free = MaterialFree;
    t.Load = MaterialLoad;
}

static_assert(sizeof(MaterialMethods) == 3 * sizeof(void*), "Material has 3 slots");

// Not built yet: these slots exist and answer 0 until their code lands.
void CreateMaterialList() {}
int32_t MaterialInit(Material*) { return 0; }
int32_t MaterialFree(Material*) { return 0; }
int32_t MaterialLoad(Material*, const char*) { return 0; }

}  // namespace velmor
