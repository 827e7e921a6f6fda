/* The picture example_sprites draws from memory: the generated TGA file,
 * included byte for byte at build time. The program hands the engine a fixed
 * size, so the build stops if the file ever has another. */
__asm__(
    "  .section .rodata\n"
    "  .global velmor_builtin_picture\n"
    "  .type velmor_builtin_picture, @object\n"
    "  .balign 16\n"
    "velmor_builtin_picture:\n"
    "  .incbin \"" BUILTIN_PICTURE_FILE "\"\n"
    "  .if (. - velmor_builtin_picture) - 1048594\n"
    "  .error \"the built-in picture must be 1048594 bytes\"\n"
    "  .endif\n"
    "  .size velmor_builtin_picture, . - velmor_builtin_picture\n"
    "  .previous\n");
