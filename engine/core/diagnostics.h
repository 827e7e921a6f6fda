// The engine's one line of explanation on stderr. The message boxes keep
// their fixed texts; what went wrong (the display, a file, a mode) goes to
// stderr as "velmor: ..." next to them. Loads that fail are quiet by design
// (a result of 0 is the whole answer), so their causes are written only when
// the host's environment sets VELMOR_DEBUG=1.
#pragma once

namespace velmor {

// Writes "velmor: " and the formatted text as one line to stderr.
void Diagnose(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Whether VELMOR_DEBUG is set to 1, read at each call.
bool DebugDiagnostics();

// Diagnose, only when DebugDiagnostics() holds.
void DiagnoseLoad(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

}  // namespace velmor
