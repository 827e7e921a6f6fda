// MaterialList: the library-wide list of material entries, in insertion
// order, shared by every Material. Entries are added by a Material's Load and
// removed only by its Free; sprites take copies of the values. The list is
// part of the library record (core/library.h).
#pragma once

#include <vector>

#include "core/library.h"

struct Material;

namespace velmor {

// The list itself.
std::vector<MaterialEntry>& MaterialList();
// Drops every entry `owner` loaded; the others keep their order.
void RemoveMaterialEntries(const Material* owner);

}  // namespace velmor
