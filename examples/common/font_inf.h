/* The bitmap font's description file ("Data\font.inf") as the example
 * programs read it: line i gives the advance of character code i, the
 * number of pixels the pen moves after that character. Shared by the
 * examples that draw with a bitmap font; plain C, no engine code. */
#ifndef VELMOR_EXAMPLES_FONT_INF_H
#define VELMOR_EXAMPLES_FONT_INF_H

#include <stdint.h>

/* Fills all 256 advances. Lines end in CR LF, LF, CR or a zero byte. Each
 * holds one integer after optional blanks (spaces, tabs): an optional sign,
 * then decimal digits, "$" and hexadecimal digits (either case), or "%" and
 * binary digits; anything after the number is ignored, and a line without
 * digits gives 0. Only the low byte of each value is kept, codes without a
 * line get 0 and lines past the 256th are ignored. The name is written as
 * the engine takes names, with backslashes. Returns 1 when the file was
 * read, 0 (every advance 0) when it could not be opened. */
int ReadFontInf(const char *name, int8_t advances[256]);

#endif
