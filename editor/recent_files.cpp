/*
 * Keeps the recent-file list in memory and mirrors it into the settings file. Load reads and
 * filters the file once and remembers its name. After that, each Add of a storable name and each
 * Remove that finds its name rewrites the whole file through Store. Entries appear once, number at
 * most MaxRecentFiles and must fit on one line.
 */
#include "recent_files.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "formats/file_access.h"
#include "velmor_host.h"

namespace velpe {
namespace {

constexpr std::string_view Header = "velpe settings 1";
constexpr std::string_view RecentKey = "recent=";
// A settings file larger than this is not ours: it is not read at all.
constexpr std::uintmax_t MaxSettingsSize = 64 * 1024;

// The lines of `text`, each without its LF or CR LF.
std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    // "a\nb\n" gives "a" and "b", with no empty line after the final LF; "a\r\nb" gives the same
    // two lines.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// Names that one line of the file can hold.
bool Storable(const std::string& name) {
    // The view has an explicit length of 3 so that the zero byte is among the searched characters;
    // a plain literal would stop before it.
    return !name.empty() && name.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
}

std::string Absolute(const std::string& name) {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(name, error);
    // A path that cannot be made absolute is kept as given; otherwise "." and ".." parts go, so
    // "dir/../fire.pmf" and "fire.pmf" become one entry.
    return error ? name : path.lexically_normal().string();
}

}  // namespace

std::string DefaultSettingsFile() {
    const std::string folder = velmor::host::UserConfigFolder();
    if (folder.empty()) return "";
    return (std::filesystem::path(folder) / "velpe" / "settings").string();
}

void RecentFiles::Load(const std::string& settingsFile) {
    // The name is kept before any check, so later changes are written there even when reading
    // fails or the file is missing.
    settingsFile_ = settingsFile;
    names_.clear();
    if (settingsFile.empty()) return;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(settingsFile, error);
    if (error || size > MaxSettingsSize) return;
    velmor::formats::Bytes bytes;
    if (velmor::formats::ReadWholeFile(settingsFile, bytes) != velmor::formats::FileRead::Read) return;
    const std::vector<std::string> lines = Lines(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (lines.empty() || lines.front() != Header) return;
    for (std::size_t i = 1; i < lines.size() && names_.size() < MaxRecentFiles; ++i) {
        const std::string& line = lines[i];
        if (line.compare(0, RecentKey.size(), RecentKey) != 0) continue;
        const std::string name = line.substr(RecentKey.size());
        if (!Storable(name) || std::find(names_.begin(), names_.end(), name) != names_.end()) continue;
        names_.push_back(name);
    }
}

void RecentFiles::Add(const std::string& name) {
    const std::string entry = Absolute(name);
    if (!Storable(entry)) return;
    // Removing the old copy first keeps each name once; a seventh entry drops the last, oldest
    // one.
    names_.erase(std::remove(names_.begin(), names_.end(), entry), names_.end());
    names_.insert(names_.begin(), entry);
    if (names_.size() > MaxRecentFiles) names_.resize(MaxRecentFiles);
    Store();
}

void RecentFiles::Remove(const std::string& name) {
    // The name is compared as given, not made absolute; nothing is written when no entry matches.
    const auto end = std::remove(names_.begin(), names_.end(), name);
    if (end == names_.end()) return;
    names_.erase(end, names_.end());
    Store();
}

void RecentFiles::Store() const {
    if (settingsFile_.empty()) return;
    std::string text(Header);
    text += '\n';
    for (const std::string& name : names_) {
        text += RecentKey;
        text += name;
        text += '\n';
    }
    // The list is a convenience: when it cannot be kept, the editor goes on.
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(settingsFile_).parent_path(), error);
    velmor::host::WriteFileAtomically(settingsFile_.c_str(), text.data(), text.size());
}

}  // namespace velpe
