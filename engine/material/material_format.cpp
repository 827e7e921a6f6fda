/*
 * Turns raw lines of a material file into keyword and value pairs. NormaliseMaterialLine trims
 * each line, and ReadKeyLine matches the result against the keyword table. ValueField then picks
 * one quoted field out of the value text, and ReadFloat converts a field to a float in the "C"
 * locale.
 */
#include "material/material_format.h"

#include <locale.h>

#include <array>
#include <cfloat>
#include <limits>
#include <cstdlib>

#include "text/text_file.h"

namespace velmor {
namespace {

// The index of each keyword becomes MaterialKey(k), so this order must stay in step with the enum.
constexpr std::array<std::string_view, 9> KeywordTable = {"color",    "maskcolor", "texture",   "animmode", "alpha",
                                                          "rotation", "zoom",      "blendmode", "quality"};

locale_t ClassicLocale() {
    // This is created once, on the first call; if newlocale fails it yields locale_t(0), and
    // ReadFloat then falls back to plain strtod.
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return classic;
}

}  // namespace

std::string NormaliseMaterialLine(std::string line) {
    const size_t last = line.find_last_not_of(' ');
    // On an all-space line, last is npos and everything is erased, so the next step sees an empty
    // string.
    line.erase(last == std::string::npos ? 0 : last + 1);
    const size_t first = line.find_first_not_of(' ');
    line.erase(0, first == std::string::npos ? line.size() : first);
    std::erase(line, '\t');
    return line;
}

MaterialKeyLine ReadKeyLine(TextFileReader& reader) {
    MaterialKeyLine result;
    result.line = NormaliseMaterialLine(reader.ReadLine());
    const std::string_view line = result.line;
    for (size_t k = 0; k < KeywordTable.size(); ++k) {
        const std::string_view keyword = KeywordTable[k];
        // A bare "alpha" does not match, and neither does "alphas 1", because at least one
        // character must follow the keyword and it must be a space.
        if (line.size() > keyword.size() && line.starts_with(keyword) && line[keyword.size()] == ' ') {
            result.key = MaterialKey(k);
            result.valueText = std::string(line.substr(keyword.size()));
            break;
        }
    }
    return result;
}

std::string ValueField(std::string_view valueText, int n) {
    const size_t start = valueText.find_first_not_of(' ');
    // Leading spaces are skipped, then the first and last characters are dropped: ` "1","1","0"`
    // becomes `1","1","0`.
    std::string_view text = start == std::string_view::npos ? std::string_view() : valueText.substr(start);
    // The enclosing quotes, or whatever stands in their place.
    text = text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string_view();

    std::string joined;
    joined.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        // Each `","` collapses to one quote, so `1","1","0` becomes `1"1"0` and the fields are
        // split by single quotes.
        if (text.substr(i, 3) == "\",\"") {
            joined += '"';
            i += 3;
        } else {
            joined += text[i++];
        }
    }

    size_t fieldStart = 0;
    for (int field = 1;; ++field) {
        const size_t quote = joined.find('"', fieldStart);
        if (field == n) return joined.substr(fieldStart, quote == std::string::npos ? std::string::npos : quote - fieldStart);
        // For n below 1, the first pass already has field > n and returns empty; for n = 2 on
        // `1"1"0`, the second pass returns "1".
        if (quote == std::string::npos || field > n) return std::string();
        fieldStart = quote + 1;
    }
}

float ReadFloat(const std::string& text) {
    const locale_t classic = ClassicLocale();
    const double value = classic ? strtod_l(text.c_str(), nullptr, classic) : std::strtod(text.c_str(), nullptr);
    // Beyond the float range the narrowing itself would be undefined.
    if (value > FLT_MAX) return std::numeric_limits<float>::infinity();
    if (value < -FLT_MAX) return -std::numeric_limits<float>::infinity();
    // NaN fails both range tests and passes through as a float NaN.
    return float(value);
}

}  // namespace velmor
