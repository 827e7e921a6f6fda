/*
 * Turns a caller's name into its native form for the formats reader; a null name gives false and
 * all-zero advances.
 */
#include "text/font_description.h"

#include <algorithm>

#include "platform/platform.h"

namespace velmor {

bool ReadAdvanceTable(const char* name, int8_t (&advances)[formats::AdvanceTableSize]) {
    if (!name) {
        std::fill(std::begin(advances), std::end(advances), int8_t(0));
        return false;
    }
    return formats::ReadAdvanceTable(platform::NativePath(name), advances);
}

}  // namespace velmor
