/*
 * Creates a new empty directory under the system temporary directory for each ScratchDir and
 * removes it, with its contents, on destruction. The directory name joins the process id with a
 * counter shared by all instances.
 */
#include "support/scratch_dir.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace velmor::test {

namespace fs = std::filesystem;

ScratchDir::ScratchDir() {
    static std::atomic<int> counter{0};
    for (;;) {
        path_ = fs::temp_directory_path() /
                ("velmor-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        // False means the path already exists, so a leftover name is passed over for the next
        // counter value.
        if (fs::create_directory(path_)) break;
    }
}

ScratchDir::~ScratchDir() {
    // The error_code overloads keep the destructor from throwing, even when the directory is
    // already gone.
    std::error_code error;
    // Tests may leave read-only entries behind; give the owner write access
    // back so that removal cannot fail on them.
    for (const auto& entry : fs::recursive_directory_iterator(path_, error)) {
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(path_, error);
}

std::vector<std::string> ScratchDir::Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_)) names.push_back(entry.path().filename().string());
    // Directory iteration order is unspecified, so the names are sorted to make them comparable
    // with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<uint8_t> ReadFileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Throws when the file cannot be opened. Otherwise returns the whole file, byte for byte.
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace velmor::test
