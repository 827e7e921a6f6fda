/* The picture example_sprites draws from memory: the generated TGA file,
 * included byte for byte at build time. The program hands the engine a fixed
 * size, so the build stops if the file ever has another. */
#if defined(_WIN32)
/* PE/COFF: read-only data goes to .rdata, and symbols carry no ELF type or size. */
#define PICTURE_SECTION "  .section .rdata,\"dr\"\n"
#define PICTURE_TYPE ""
#define PICTURE_SIZE ""
#define PICTURE_DONE "  .text\n"
#else
#define PICTURE_SECTION "  .section .rodata\n"
#define PICTURE_TYPE "  .type velmor_builtin_picture, @object\n"
#define PICTURE_SIZE "  .size velmor_builtin_picture, . - velmor_builtin_picture\n"
#define PICTURE_DONE "  .previous\n"
#endif
__asm__(
    PICTURE_SECTION
    "  .global velmor_builtin_picture\n"
    PICTURE_TYPE
    "  .balign 16\n"
    "velmor_builtin_picture:\n"
    "  .incbin \"" BUILTIN_PICTURE_FILE "\"\n"
    "  .if (. - velmor_builtin_picture) - 1048594\n"
    "  .error \"the built-in picture must be 1048594 bytes\"\n"
    "  .endif\n"
    PICTURE_SIZE
    PICTURE_DONE);
