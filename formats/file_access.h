// Files as the formats and their users open and write them, with the
// standard library alone. Names here are native file-system names: turning a
// caller's "Data\ocean.tga" into one is the engine's platform layer's job, and
// so is replacing a file in one step (which needs operating-system calls).
// This module opens and reads files without ever creating one, writes whole
// files plainly for the data generator and the tests, and makes private
// scratch files.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "formats/byte_order.h"

namespace velmor::formats {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

// `path` opened for reading only: a missing file stays missing, a read-only
// file opens. Null when it cannot be opened, and for a folder (which some
// systems open for reading and then read as an empty file).
UniqueFile OpenForReading(const std::string& path);

// Creates `path` or cuts it to nothing, then writes `bytes`. False when the
// file cannot be created or any byte cannot be written. Not atomic: a failed
// write may leave a cut-off file, which is fine for generated data and test
// fixtures; the engine and the editor replace files through the platform.
bool WriteFileBytes(const std::string& path, const Bytes& bytes);

enum class FileRead { Read, Missing, Unreadable };
// The whole content of the file `path`, read without creating or changing
// anything. Missing when nothing has that name. Unreadable (and `bytes`
// empty) for anything that is not a regular file (a folder, a device, a named
// pipe, which is never opened, so that reading cannot wait on it) and for a
// file that cannot be read to its end.
FileRead ReadWholeFile(const std::string& path, Bytes& bytes);

// A new, empty file in `folder` that only its owner may read and write,
// named `prefix`, a random part and `suffix`; its full name, or nothing when
// none could be made. Its content is the caller's to write (for instance in
// one step through the platform, which keeps the file's permissions).
std::optional<std::string> CreatePrivateFile(const std::filesystem::path& folder, std::string_view prefix,
                                             std::string_view suffix);

}  // namespace velmor::formats
