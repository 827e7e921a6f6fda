// Windows-1252, the single-byte code page of the engine's texts (window
// titles, message boxes, font face names, the bitmap font's character codes),
// as Unicode. One table for everything that shows such text on a system that
// speaks Unicode.
#pragma once

#include <string>

namespace velmor::formats {

// The Unicode code point of one Windows-1252 byte. Bytes below 0x80 and from
// 0xA0 up are their own code points; 0x80 to 0x9F hold the code page's
// punctuation and letters, except the five bytes it leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D), which map to the C1 control characters of the same
// value.
char32_t Cp1252CodePoint(unsigned char byte);

// Zero-terminated Windows-1252 text as UTF-8; null gives empty text.
std::string Cp1252ToUtf8(const char* text);

}  // namespace velmor::formats
