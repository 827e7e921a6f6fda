// `Material`: named sprite settings read from a text file into the shared
// MaterialList. The record holds only its table pointer; its address ties the
// list entries to it.
#pragma once

#include <cstdint>

#include "velmor/velmor.h"

struct Material {
    const MaterialMethods* methods;
};

namespace velmor {

extern const MaterialMethods* MaterialTable;
void FillMaterialMethods(MaterialMethods& table);

int32_t MaterialInit(Material* self);
int32_t MaterialFree(Material* self);
int32_t MaterialLoad(Material* self, const char* file);

}  // namespace velmor
