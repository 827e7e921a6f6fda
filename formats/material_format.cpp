#include "formats/material_format.h"

#include <array>
#include <cfloat>
#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>

#include "formats/text_file.h"

namespace velmor::formats {
namespace {

constexpr std::array<std::string_view, 9> KeywordTable = {"color",    "maskcolor", "texture",   "animmode", "alpha",
                                                          "rotation", "zoom",      "blendmode", "quality"};

// The characters strtod skips before a number in the "C" locale.
bool IsCSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The power of ten of the first significant digit of a decimal number, its
// exponent included; the number is known not to be zero. Only its sign
// matters: it tells a number too large for a double from one too small.
int64_t DecimalMagnitude(std::string_view mantissa, int64_t exponent) {
    const size_t point = mantissa.find('.');
    const size_t integerDigits = point == std::string_view::npos ? mantissa.size() : point;
    const size_t first = mantissa.find_first_not_of("0.");
    if (first == std::string_view::npos) return INT64_MIN;
    const int64_t position = first < integerDigits ? int64_t(integerDigits - first) - 1 : -int64_t(first - integerDigits);
    return position + exponent;
}

}  // namespace

std::string NormaliseMaterialLine(std::string line) {
    const size_t last = line.find_last_not_of(' ');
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
    std::string_view text = start == std::string_view::npos ? std::string_view() : valueText.substr(start);
    // The enclosing quotes, or whatever stands in their place.
    text = text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string_view();

    std::string joined;
    joined.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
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
        if (quote == std::string::npos || field > n) return std::string();
        fieldStart = quote + 1;
    }
}

float ReadFloat(std::string_view text) {
    const size_t size = text.size();
    size_t i = 0;
    while (i < size && IsCSpace(text[i])) ++i;
    bool negative = false;
    if (i < size && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    // The mantissa: digits, a point, digits; at least one digit in all.
    const size_t start = i;
    size_t digits = 0;
    for (; i < size && IsDigit(text[i]); ++i) ++digits;
    if (i < size && text[i] == '.') {
        for (++i; i < size && IsDigit(text[i]); ++i) ++digits;
    }
    if (digits == 0) return 0.0f;
    const std::string_view mantissa = text.substr(start, i - start);

    // An exponent counts only with at least one digit; the value is kept for
    // telling overflow from underflow, saturated far beyond any double.
    int64_t exponent = 0;
    if (i < size && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        bool negativeExponent = false;
        if (j < size && (text[j] == '+' || text[j] == '-')) negativeExponent = text[j++] == '-';
        if (j < size && IsDigit(text[j])) {
            for (; j < size && IsDigit(text[j]); ++j) exponent = std::min<int64_t>(exponent * 10 + (text[j] - '0'), 1 << 30);
            if (negativeExponent) exponent = -exponent;
            i = j;
        }
    }

    // The decimal text is converted with correct rounding, as strtod does.
    double value = 0.0;
    const char* first = text.data() + start;
    const std::from_chars_result result = std::from_chars(first, text.data() + i, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        value = DecimalMagnitude(mantissa, exponent) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (result.ec != std::errc()) {
        value = 0.0;
    }
    if (negative) value = -value;
    // Beyond the float range the narrowing itself would be undefined.
    if (value > FLT_MAX) return std::numeric_limits<float>::infinity();
    if (value < -FLT_MAX) return -std::numeric_limits<float>::infinity();
    return float(value);
}

}  // namespace velmor::formats
