/*
 * Opens, reads and creates files through stdio handles held in UniqueFile, so every early return
 * closes the stream. The reading functions ask std::filesystem about the path before calling
 * fopen, and ReadWholeFile refuses anything that is not a regular file. The writing functions
 * close explicitly through release(), so a failing fclose is reported as a failure.
 */
#include "formats/file_access.h"

#include <filesystem>
#include <random>
#include <system_error>

namespace velmor::formats {

UniqueFile OpenForReading(const std::string& path) {
    std::error_code error;
    // is_directory answers false when the check fails, so an unknown path still reaches fopen,
    // which returns null for a missing file.
    if (path.empty() || std::filesystem::is_directory(path, error)) return nullptr;
    return UniqueFile(std::fopen(path.c_str(), "rb"));
}

bool WriteFileBytes(const std::string& path, const Bytes& bytes) {
    UniqueFile file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    // An empty vector may have no buffer, and fwrite takes no null pointer.
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    // release() hands the stream to fclose so the deleter does not close it a second time; a
    // failing close, such as buffered bytes that cannot be flushed, makes the whole write fail.
    return std::fclose(file.release()) == 0 && written;
}

FileRead ReadWholeFile(const std::string& path, Bytes& bytes) {
    bytes.clear();
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // Tested before `error`, so a missing name is reported as Missing rather than Unreadable.
    if (status.type() == std::filesystem::file_type::not_found) return FileRead::Missing;
    if (error || status.type() != std::filesystem::file_type::regular) return FileRead::Unreadable;
    const UniqueFile file(std::fopen(path.c_str(), "rb"));
    if (!file) return FileRead::Unreadable;
    uint8_t buffer[65536];
    for (;;) {
        const size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
        bytes.insert(bytes.end(), buffer, buffer + got);
        // A short read means either end of file or an error; ferror below tells the two apart.
        if (got < sizeof buffer) break;
    }
    if (std::ferror(file.get())) {
        bytes.clear();
        return FileRead::Unreadable;
    }
    return FileRead::Read;
}

std::optional<std::string> CreatePrivateFile(const std::filesystem::path& folder, std::string_view prefix,
                                             std::string_view suffix) {
    // Sixteen random hexadecimal digits: another process cannot guess the
    // name ahead, and two names practically never meet.
    std::random_device random;
    constexpr char Digits[] = "0123456789abcdef";
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string leaf(prefix);
        uint64_t bits = uint64_t(random()) << 32 | uint64_t(random());
        // Four bits per digit, lowest first.
        for (int i = 0; i < 16; ++i, bits >>= 4) leaf += Digits[bits & 15u];
        leaf += suffix;
        const std::filesystem::path path = folder / leaf;
        std::error_code error;
        // A name that already exists, or whose existence cannot be checked, costs one of the
        // sixteen attempts; when all sixteen are used up, the result is nothing.
        if (std::filesystem::exists(path, error) || error) continue;
        UniqueFile file(std::fopen(path.string().c_str(), "wb"));
        if (!file) return std::nullopt;
        const bool closed = std::fclose(file.release()) == 0;
        // The mode is replaced only after the close; if either step fails, the file is removed.
        std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::replace, error);
        if (!closed || error) {
            std::filesystem::remove(path, error);
            return std::nullopt;
        }
        return path.string();
    }
    return std::nullopt;
}

}  // namespace velmor::formats
