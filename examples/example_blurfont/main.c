/* example_blurfont: text drawn from a glyph sheet.
 *
 * The sheet "Data\font.bmp" holds 256 cells of 28 x 32 pixels on magenta;
 * "Data\font.inf" says how far the pen moves after each character, one
 * number per line. The text is drawn at twice the sheet's size. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <velmor/velmor.h>

/* Reads the advance table: line i gives the advance of character code i.
 * Lines end in CR LF, LF, CR or a zero byte. Each holds one integer after
 * optional blanks: an optional sign, then decimal digits, "$" and hex digits,
 * or "%" and binary digits; a line without digits gives 0. Only the low byte
 * of each value is kept, and lines past the 256th are ignored. A missing file
 * leaves every advance 0. The engine takes the file name with backslashes;
 * fopen here needs the native separator. */
static void ReadAdvances(const char *name, int8_t advances[256]) {
    char path[256];
    size_t n = 0;
    for (; name[n] && n + 1 < sizeof path; ++n) path[n] = name[n] == '\\' ? '/' : name[n];
    path[n] = '\0';

    FILE *file = fopen(path, "rb");
    if (!file) return;
    int index = 0;
    int c = getc(file);
    while (c != EOF) {
        uint32_t value = 0;
        int negative = 0, base = 10;
        while (c == ' ' || c == '\t') c = getc(file);
        if (c == '+' || c == '-') {
            negative = c == '-';
            c = getc(file);
        }
        if (c == '$') {
            base = 16;
            c = getc(file);
        } else if (c == '%') {
            base = 2;
            c = getc(file);
        }
        for (;;) {
            int digit = -1;
            if (c >= '0' && c <= '9') digit = c - '0';
            else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            if (digit < 0 || digit >= base) break;
            value = value * (uint32_t)base + (uint32_t)digit;
            c = getc(file);
        }
        /* The rest of the line is not part of the number. */
        while (c != EOF && c != '\n' && c != '\r' && c != '\0') c = getc(file);
        if (index < 256) advances[index++] = (int8_t)(uint8_t)(negative ? 0u - value : value);
        if (c == '\r') {
            c = getc(file);
            if (c == '\n') c = getc(file);
        } else if (c != EOF) {
            c = getc(file);
        }
    }
    fclose(file);
}

int main(void) {
    Vel *vel = velCreateVel();
    if (!vel->methods->OpenWindow(vel, "Example X - MotionBlur", 1024, 768, 16, 0)) return 1;
    vel->methods->SetClearColor(vel, 1.0f, 0.0f, 0.0f);
    vel->methods->HideMouseCursor(vel);
    vel->methods->SetVSync(vel, 1);

    int8_t *advances = calloc(256, 1);
    ReadAdvances("Data\\font.inf", advances);
    BitmapFont *font = velCreateBitmapFont();
    font->methods->Load(font, "Data\\font.bmp", 28, 32, advances, 255, 0, 255, 1.0f, 2.0f);
    free(advances); /* Load keeps its own copy */

    do {
        vel->methods->ClearScreen(vel);
        font->methods->DrawText(font, "velmor Engine", 100, 568);
        vel->methods->Flip(vel);
    } while (!vel->methods->ProcessMessage(vel));

    vel->methods->CloseWindow(vel);
    return 0;
}
