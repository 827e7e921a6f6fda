// The .pmf files opened or saved last, newest first, kept across runs in a
// small settings file. The file is text: the line "velpe settings 1", then
// one "recent=<file name>" line per entry. A missing file, or one that does
// not start with that line, gives an empty list; lines that are not entries
// are skipped.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace velpe {

inline constexpr std::size_t MaxRecentFiles = 6;

// The settings file in the user's configuration folder, or empty when the
// environment names no such folder.
std::string DefaultSettingsFile();

class RecentFiles {
public:
    // Reads the list from `settingsFile` and writes every later change back
    // to it; empty keeps the list in memory only.
    void Load(const std::string& settingsFile);

    // `name` (made absolute) goes to the front; an older entry of the same
    // name goes, and so does the oldest past the limit.
    void Add(const std::string& name);
    void Remove(const std::string& name);
    const std::vector<std::string>& Names() const { return names_; }

private:
    void Store() const;

    std::string settingsFile_;
    std::vector<std::string> names_;
};

}  // namespace velpe
