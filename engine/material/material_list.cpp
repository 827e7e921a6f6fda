#include "material/material_list.h"

#include <algorithm>

namespace velmor {

std::vector<MaterialEntry>& MaterialList() {
    // Built on first use, so that the library's start-up routine may run
    // before this file's static objects would have been constructed.
    static std::vector<MaterialEntry> list;
    return list;
}

void CreateMaterialList() { MaterialList(); }

void RemoveMaterialEntries(const Material* owner) {
    std::erase_if(MaterialList(), [owner](const MaterialEntry& entry) { return entry.owner == owner; });
}

}  // namespace velmor
