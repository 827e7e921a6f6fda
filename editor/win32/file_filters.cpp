/*
 * Turns the editor's filter descriptions into the zero-separated description and pattern pairs
 * that the Win32 file dialogs read.
 */
#include "file_filters.h"

namespace velpe {
namespace {

// "*.pmf *.PMF" -> "*.pmf;*.PMF"; a lone "*" matches every name as "*.*" does.
std::string PatternList(const std::string& patterns) {
    std::string list;
    size_t start = 0;
    // Runs of spaces give empty pieces, which are skipped: "*.pmf  *.PMF" still gives
    // "*.pmf;*.PMF".
    while (start < patterns.size()) {
        size_t end = patterns.find(' ', start);
        if (end == std::string::npos) end = patterns.size();
        std::string pattern = patterns.substr(start, end - start);
        if (!pattern.empty()) {
            if (pattern == "*") pattern = "*.*";
            if (!list.empty()) list += ';';
            list += pattern;
        }
        start = end + 1;
    }
    return list.empty() ? "*.*" : list;
}

}  // namespace

std::string DialogFilterString(const std::vector<std::string>& filters) {
    std::string result;
    for (const std::string& filter : filters) {
        std::string name = filter;
        std::string patterns;
        const size_t open = filter.rfind('(');
        // Only the last opening bracket counts, and only when the text ends with a closing one. A
        // filter written as just "Notes" keeps its whole text and becomes "Notes(*.*)" with the
        // pattern "*.*".
        if (open != std::string::npos && filter.size() >= 2 && filter.back() == ')') {
            patterns = filter.substr(open + 1, filter.size() - open - 2);
            name = filter.substr(0, open);
            while (!name.empty() && name.back() == ' ') name.pop_back();
        }
        const std::string list = PatternList(patterns);
        result += name + "(" + list + ")";
        result += '\0';
        result += list;
        result += '\0';
    }
    // No filters gives the single "All Files(*.*)" pair.
    if (filters.empty()) return DialogFilterString({"All Files (*)"});
    result += '\0';
    return result;
}

}  // namespace velpe
