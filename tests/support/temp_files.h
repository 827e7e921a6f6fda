// A private directory for files a test writes, removed with everything in it
// when the test ends.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace velmor::test {

class TempDirectory {
public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    // Writes `bytes` exactly (binary) to `name` inside the directory and
    // returns the file's full name.
    std::string Write(const std::string& name, std::string_view bytes) const;
    // Full name of `name` inside the directory (the file need not exist).
    std::string PathOf(const std::string& name) const;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace velmor::test
