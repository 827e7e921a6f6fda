/*
 * Reads the advance file byte by byte with getc, parsing each line's number as it goes instead of
 * reading whole lines first; NativeName turns the engine-style name into the path fopen takes.
 */
#include "font_inf.h"

#include <stdio.h>
#include <string.h>

/* The engine accepts backslashes in names; fopen here needs the native
 * separator. */
static void NativeName(const char *name, char *path, size_t size) {
    size_t n = 0;
    /* Copying stops at size - 1 bytes so the terminator always fits; a longer name is cut short. */
    for (; name[n] && n + 1 < size; ++n) path[n] = name[n] == '\\' ? '/' : name[n];
    path[n] = '\0';
}

int ReadFontInf(const char *name, int8_t advances[256]) {
    char path[256];
    FILE *file;
    int index = 0;
    int c;

    memset(advances, 0, 256);
    NativeName(name, path, sizeof path);
    file = fopen(path, "rb");
    if (!file) return 0;
    c = getc(file);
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
            /* A digit too large for the base ends the number, so '2' ends a binary number and 'a'
               ends a decimal one. */
            if (digit < 0 || digit >= base) break;
            value = value * (uint32_t)base + (uint32_t)digit;
            c = getc(file);
        }
        /* The rest of the line is not part of the number. */
        while (c != EOF && c != '\n' && c != '\r' && c != '\0') c = getc(file);
        /* Negating in unsigned arithmetic keeps the low byte right: "-1" gives 0xFFFFFFFF, whose
           low byte 0xFF is stored as -1. */
        if (index < 256) advances[index++] = (int8_t)(uint8_t)(negative ? 0u - value : value);
        /* CR LF is taken as one terminator, so it does not add an empty line. */
        if (c == '\r') {
            c = getc(file);
            if (c == '\n') c = getc(file);
        } else if (c != EOF) {
            c = getc(file);
        }
    }
    fclose(file);
    return 1;
}
