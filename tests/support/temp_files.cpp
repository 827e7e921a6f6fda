/*
 * Each TempDirectory gets a directory named from the process id and a shared counter, cleared
 * beforehand and deleted with its contents on destruction. Write fills files inside it.
 */
#include "support/temp_files.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <stdexcept>

namespace velmor::test {

TempDirectory::TempDirectory() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("velmor-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Anything already at this name is cleared, so the directory starts empty.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDirectory::~TempDirectory() {
    std::error_code ignored;
    // A test may have made files read-only; give the owner write access back.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDirectory::PathOf(const std::string& name) const { return (path_ / name).string(); }

std::string TempDirectory::Write(const std::string& name, std::string_view bytes) const {
    const std::string full = PathOf(name);
    // Parent folders are created first, so a name such as "sub/a.png" works.
    std::filesystem::create_directories(std::filesystem::path(full).parent_path());
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // A failed open or a short write leaves the stream failed, which throws. An empty view writes
    // an empty file.
    if (!out) throw std::runtime_error("cannot write " + full);
    return full;
}

}  // namespace velmor::test
