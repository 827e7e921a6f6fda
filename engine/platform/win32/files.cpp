// File names as the engine's callers write them, and files replaced in one
// step.
#include <cstdio>
#include <cstdlib>

#include "platform/win32/win32_internal.h"

namespace velmor::platform {
namespace {

// The file whose handle it holds is closed on every path.
struct FileHandle {
    HANDLE handle = INVALID_HANDLE_VALUE;
    ~FileHandle() { Close(); }
    bool Close() {
        if (handle == INVALID_HANDLE_VALUE) return true;
        const bool ok = CloseHandle(handle) != 0;
        handle = INVALID_HANDLE_VALUE;
        return ok;
    }
};

// A new file beside `path`, named after it and unique: another writer of the
// same file, in this process or another, never shares it.
bool CreateTemporaryBeside(const std::string& path, std::string& temporary, FileHandle& file) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%lx.%x.tmp", GetCurrentProcessId(), win32::State().temporarySequence.fetch_add(1));
        temporary = path + suffix;
        file.handle = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                  nullptr);
        if (file.handle != INVALID_HANDLE_VALUE) return true;
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) return false;
    }
    return false;
}

bool WriteAll(HANDLE handle, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (size > 0) {
        const DWORD chunk = size > 0x40000000u ? 0x40000000u : DWORD(size);
        DWORD written = 0;
        if (!WriteFile(handle, bytes, chunk, &written, nullptr) || written == 0) return false;
        bytes += written;
        size -= written;
    }
    return true;
}

}  // namespace

// Both separators work in the system's file calls, and relative names
// resolve against the current directory: the name stays as it is.
std::string NativePath(const char* name) { return name ? name : ""; }

bool WriteFileAtomically(const char* name, const void* data, std::size_t size) {
    const std::string path = NativePath(name);
    if (path.empty() || (size > 0 && !data)) return false;
    // A folder, or a file the user may not write, stays as it is, as a direct
    // write would leave it.
    const DWORD existing = GetFileAttributesA(path.c_str());
    const bool exists = existing != INVALID_FILE_ATTRIBUTES;
    if (exists && (existing & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))) return false;

    std::string temporary;
    FileHandle file;
    if (!CreateTemporaryBeside(path, temporary, file)) return false;
    bool ok = WriteAll(file.handle, data, size);
    ok = FlushFileBuffers(file.handle) && ok;
    ok = file.Close() && ok;
    // The new file keeps the old one's hidden, system and archive marks, as an
    // overwrite in place would.
    constexpr DWORD Kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
    if (ok && exists && (existing & Kept)) ok = SetFileAttributesA(temporary.c_str(), existing & Kept) != 0;
    if (ok) {
        ok = MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    }
    if (!ok) DeleteFileA(temporary.c_str());
    return ok;
}

std::string UserConfigFolder() {
    const char* appData = std::getenv("APPDATA");
    return appData ? appData : "";
}

}  // namespace velmor::platform
