// The material text format: line normalisation, keyword lines, the quoted
// value fields and the float notation. A file is a sequence of named blocks:
//
//     glow{
//         texture "Data\Light\001.png"
//         color "1","1","0"
//     }
//
// Which block a line belongs to, and what a value means to a sprite, is the
// engine's Material; this module only reads the text.
#pragma once

#include <string>
#include <string_view>

namespace velmor::formats {

class TextFileReader;

// The keywords, in the order they are tried.
enum class MaterialKey { None = -1, Color, MaskColor, Texture, AnimMode, Alpha, Rotation, Zoom, BlendMode, Quality };

// Trailing spaces, then leading spaces, then every tab: only the space counts
// in trimming, so a tab followed by spaces leaves those spaces in front.
std::string NormaliseMaterialLine(std::string line);

struct MaterialKeyLine {
    MaterialKey key = MaterialKey::None;
    std::string valueText;  // after the keyword, starting with its space; empty when no key matched
    std::string line;       // the whole normalised line
};

// Reads and normalises one line; a keyword matches when the line starts with
// it (case matters) followed by one space.
MaterialKeyLine ReadKeyLine(TextFileReader& reader);

// Value n (from 1) of a value text written as "a","b","c"; empty when missing.
std::string ValueField(std::string_view valueText, int n);

// A float as the C library's atof reads decimal text in the "C" locale, the
// same in every process locale and on every system, rounded to single
// precision: white space skipped (space, tab, line feed, vertical tab, form
// feed, carriage return), an optional sign, digits with an optional decimal
// point, an optional exponent; the longest such prefix counts. No number
// gives 0; a magnitude beyond the float range gives an infinity, one below it
// zero. Only decimal notation is a number here: "0x10" reads as 0 (the digit
// before the x), and "inf" or "nan" read as 0, so a material value is never
// a NaN.
float ReadFloat(std::string_view text);

}  // namespace velmor::formats
