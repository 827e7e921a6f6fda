#include "core/diagnostics.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace velmor {
namespace {

// One fprintf for the whole line, so that lines of two threads do not mix.
void WriteLine(const char* format, std::va_list arguments) {
    char text[1024];
    std::vsnprintf(text, sizeof text, format, arguments);
    std::fprintf(stderr, "velmor: %s\n", text);
}

}  // namespace

void Diagnose(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    WriteLine(format, arguments);
    va_end(arguments);
}

bool DebugDiagnostics() {
    const char* value = std::getenv("VELMOR_DEBUG");
    return value && std::strcmp(value, "1") == 0;
}

void DiagnoseLoad(const char* format, ...) {
    if (!DebugDiagnostics()) return;
    std::va_list arguments;
    va_start(arguments, format);
    WriteLine(format, arguments);
    va_end(arguments);
}

}  // namespace velmor
