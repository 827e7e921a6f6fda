// MaterialList: the library-wide list of material entries, in insertion order.
#pragma once

namespace velmor {

// Creates the empty list at library load.
void CreateMaterialList();

}  // namespace velmor
