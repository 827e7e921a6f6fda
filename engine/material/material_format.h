// The material text format: line normalisation, keyword lines and the quoted
// value fields. A file is a sequence of named blocks:
//
//     glow{
//         texture "Data\Light\001.png"
//         color "1","1","0"
//     }
#pragma once

#include <string>
#include <string_view>

namespace velmor {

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

// A float as the C library's atof reads it (in the "C" locale, whatever the
// process's locale), rounded to single precision; 0 when there is no number.
float ReadFloat(const std::string& text);

}  // namespace velmor
