/* The picture example_sprites draws from memory: the generated TGA file,
 * included byte for byte at build time. */
__asm__(
    "  .section .rodata\n"
    "  .global velmor_builtin_picture\n"
    "  .type velmor_builtin_picture, @object\n"
    "  .balign 16\n"
    "velmor_builtin_picture:\n"
    "  .incbin \"" BUILTIN_PICTURE_FILE "\"\n"
    "  .size velmor_builtin_picture, . - velmor_builtin_picture\n"
    "  .previous\n");
