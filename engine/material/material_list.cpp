/*
 * Gives access to the library-wide material list and removes one owner's entries by pointer
 * comparison.
 */
#include "material/material_list.h"

#include <algorithm>

namespace velmor {

std::vector<MaterialEntry>& MaterialList() { return library().materialList; }

void RemoveMaterialEntries(const Material* owner) {
    std::erase_if(MaterialList(), [owner](const MaterialEntry& entry) { return entry.owner == owner; });
}

}  // namespace velmor
