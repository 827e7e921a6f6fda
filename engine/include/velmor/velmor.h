/*
 * velmor Engine 0.2 - public interface.
 *
 * The whole library is twelve exported functions: one create and one delete
 * function for each of six object types. Every other operation is a call
 * through the object's method table, whose pointer is the first field of
 * every object:
 *
 *     Vel *vel = velCreateVel();
 *     vel->methods->OpenWindow(vel, "Hello", 1024, 768, 16, 0);
 *
 * Each method takes the object first. Results are 32-bit integers unless the
 * table says otherwise. Byte arguments are one-byte types: only their low
 * byte is read. Strings are zero-terminated single-byte (Windows-1252) text.
 *
 * Coordinates are pixels with the origin at the bottom-left of the window
 * and y upwards. Everything that draws or loads an image runs on the thread
 * that called OpenWindow.
 *
 * This header compiles as C99 and as C++.
 *
 * The reference is docs/api.md: what every method's result means, the units
 * of its arguments, what bad input gives, the constants and the file
 * formats. Each table below names its section there. Failures to open a
 * window write their cause to stderr; set VELMOR_DEBUG=1 in the environment
 * to have failed loads name the file and the reason too.
 */
#ifndef VELMOR_VELMOR_H
#define VELMOR_VELMOR_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* On Windows the twelve functions are exported by velmor.dll and imported by
 * hosts through its import library (a program that links the engine
 * statically defines VELMOR_STATIC); elsewhere the shared library makes them
 * its only visible symbols. */
#if defined(_WIN32) && !defined(VELMOR_STATIC)
#if defined(VELMOR_BUILDING_LIBRARY)
#define VELMOR_API __declspec(dllexport)
#else
#define VELMOR_API __declspec(dllimport)
#endif
#elif defined(VELMOR_BUILDING_LIBRARY)
#define VELMOR_API __attribute__((visibility("default")))
#else
#define VELMOR_API
#endif

/* An operating-system handle (window, device context, rendering context). */
typedef void *VelHandle;

typedef struct Vel Vel;
typedef struct Sprite Sprite;
typedef struct Material Material;
typedef struct ParticleEmitter ParticleEmitter;
typedef struct Font Font;
typedef struct BitmapFont BitmapFont;

/* Engine context: window, OpenGL device, frame cycle, input, effects. 27 slots.
 * docs/api.md, "Vel: the engine context". OpenWindow returns 1, or 0 after a
 * message box; ProcessMessage returns 1 once the window was closed; Flip
 * presents the frame. Mouse coordinates count from the bottom-left. */
typedef struct VelMethods {
    int32_t (*Init)(Vel *self);                                                   /* 0 */
    int32_t (*OpenWindow)(Vel *self, const char *title, int32_t width,
                          int32_t height, int32_t colorBits, uint8_t fullScreen); /* 1 */
    int32_t (*ProcessMessage)(Vel *self);                                         /* 2 */
    int32_t (*Flip)(Vel *self);                                                   /* 3 */
    int32_t (*ClearScreen)(Vel *self);                                            /* 4 */
    int32_t (*SetClearColor)(Vel *self, float red, float green, float blue);      /* 5 */
    int32_t (*CloseWindow)(Vel *self);                                            /* 6 */
    int32_t (*SetWindowTitle)(Vel *self, const char *text);                       /* 7 */
    int32_t (*DrawText)(Vel *self, const char *text, int32_t x, int32_t y,
                        float red, float green, float blue, int32_t listBase);   /* 8 */
    VelHandle (*GetDeviceContext)(Vel *self);                                     /* 9 */
    int32_t (*GetMouseX)(Vel *self);                                              /* 10 */
    int32_t (*GetMouseY)(Vel *self);                                              /* 11 */
    int32_t (*ShowMouseCursor)(Vel *self);                                        /* 12 */
    int32_t (*HideMouseCursor)(Vel *self);                                        /* 13 */
    int32_t (*MouseHit)(Vel *self, int32_t button);                               /* 14 */
    int32_t (*MouseDown)(Vel *self, int32_t button);                              /* 15 */
    int32_t (*KeyHit)(Vel *self, int32_t virtualKey);                             /* 16 */
    int32_t (*KeyDown)(Vel *self, int32_t virtualKey);                            /* 17 */
    int32_t (*CreateScreenTexture)(Vel *self);                                    /* 18 */
    int32_t (*BlurScreen)(Vel *self, int32_t passes);                             /* 19 */
    int32_t (*MotionBlur)(Vel *self, float alpha);                                /* 20 */
    int32_t (*GetFPS)(Vel *self);                                                 /* 21 */
    int32_t (*SetVSync)(Vel *self, int8_t flag);                                  /* 22 */
    VelHandle (*GetWindowHandle)(Vel *self);                                      /* 23 */
    int32_t (*SetParentWindow)(Vel *self, VelHandle hostWindow);                  /* 24 */
    int32_t (*DrawRect)(Vel *self, int32_t x, int32_t y, int32_t width,
                        int32_t height, float red, float green, float blue,
                        float alpha);                                             /* 25 */
    int32_t (*Free)(Vel *self);                                                   /* 26 */
} VelMethods;

/* A textured rectangle: loading, drawing, frames, collision, capture. 33 slots.
 * docs/api.md, "Sprite: a textured rectangle". LoadFromFile and
 * LoadFromMemory return 1 when the texture was made, 0 otherwise (a missing
 * file included); both need the window open. Angles are degrees, alpha and
 * colours 0..1, blend modes VEL_BLEND_*, quality VEL_QUALITY_*. */
typedef struct SpriteMethods {
    int32_t (*Init)(Sprite *self);                                                /* 0 */
    int32_t (*Free)(Sprite *self);                                                /* 1 */
    int32_t (*CreateTexture)(Sprite *self, int32_t width, int32_t height);        /* 2 */
    int32_t (*LoadFromFile)(Sprite *self, const char *file, int32_t blendMode,
                            uint8_t scaleToPowerOfTwo);                           /* 3 */
    int32_t (*LoadFromMemory)(Sprite *self, const void *data, uint32_t size,
                              int32_t imageType);                                 /* 4 */
    int32_t (*SetFrameSize)(Sprite *self, int32_t width, int32_t height);         /* 5 */
    int32_t (*Draw)(Sprite *self, int32_t x, int32_t y);                          /* 6 */
    int32_t (*DrawFrame)(Sprite *self, int32_t x, int32_t y, int32_t column,
                         int32_t row);                                            /* 7 */
    int32_t (*SetRotation)(Sprite *self, int32_t degrees);                        /* 8 */
    int32_t (*Rotate)(Sprite *self, int32_t degrees);                             /* 9 */
    int32_t (*SetAlpha)(Sprite *self, float alpha);                               /* 10 */
    int32_t (*Collide)(Sprite *self, Sprite *other);                              /* 11 */
    int32_t (*GetPositionX)(Sprite *self);                                        /* 12 */
    int32_t (*GetPositionY)(Sprite *self);                                        /* 13 */
    int32_t (*GetWidth)(Sprite *self);                                            /* 14 */
    int32_t (*GetHeight)(Sprite *self);                                           /* 15 */
    int32_t (*SetBlendMode)(Sprite *self, int32_t mode);                          /* 16 */
    int32_t (*SetQuality)(Sprite *self, int32_t quality);                         /* 17 */
    int32_t (*SetZoom)(Sprite *self, float zoom);                                 /* 18 */
    int32_t (*SetColor)(Sprite *self, float red, float green, float blue);        /* 19 */
    int32_t (*SetMaskColor)(Sprite *self, int32_t red, int32_t green,
                            int32_t blue, int32_t alpha);                         /* 20 */
    int32_t (*GetTextureWidth)(Sprite *self);                                     /* 21 */
    int32_t (*GetTextureHeight)(Sprite *self);                                    /* 22 */
    int32_t (*PixelCollide)(Sprite *self, Sprite *other);                         /* 23 */
    uint32_t (*GetTexture)(Sprite *self);                                         /* 24 */
    int32_t (*CaptureScreen)(Sprite *self, int32_t x, int32_t y, int32_t width,
                             int32_t height);                                     /* 25 */
    int32_t (*SetTexture)(Sprite *self, uint32_t name);                           /* 26 */
    int32_t (*HasFrames)(Sprite *self);                                           /* 27 */
    int32_t (*GetFrameColumn)(Sprite *self);                                      /* 28 */
    int32_t (*GetFrameRow)(Sprite *self);                                         /* 29 */
    int32_t (*ApplyMaterial)(Sprite *self, Material *material, const char *name); /* 30 */
    int32_t (*SetTextureOffset)(Sprite *self, int32_t x, int32_t y);              /* 31 */
    int32_t (*PointAt)(Sprite *self, int32_t x1, int32_t y1, int32_t x2,
                       int32_t y2);                                               /* 32 */
} SpriteMethods;

/* Named sprite settings read from a text file. 3 slots.
 * docs/api.md, "Material: named sprite settings" and "Material text". Load
 * returns 0 whatever happened; a missing file adds nothing. */
typedef struct MaterialMethods {
    int32_t (*Init)(Material *self);                                              /* 0 */
    int32_t (*Free)(Material *self);                                              /* 1 */
    int32_t (*Load)(Material *self, const char *file);                            /* 2 */
} MaterialMethods;

/* A pool of textured particles sprayed in a fan. 19 slots.
 * docs/api.md, "ParticleEmitter: a pool of particles" and ".pmf particle
 * emitter files". LoadFromFile returns 1 when read, -1 for a file that is
 * not a .pmf, 0 when it cannot be opened. Speed and gravity are pixels per
 * UpdateAndDraw call, emit time milliseconds, angles degrees. */
typedef struct ParticleEmitterMethods {
    int32_t (*Init)(ParticleEmitter *self);                                       /* 0 */
    int32_t (*Free)(ParticleEmitter *self);                                       /* 1 */
    int32_t (*Setup)(ParticleEmitter *self, const char *imageFile,
                     int32_t emitting, float zoom, int32_t blendMode, int32_t x,
                     int32_t y, int32_t angle, int32_t angleRange, float speed,
                     float gravity, float emitTime, float life);                  /* 2 */
    int32_t (*LoadFromFile)(ParticleEmitter *self, const char *file);             /* 3 */
    int32_t (*EmitParticle)(ParticleEmitter *self);                               /* 4 */
    int32_t (*EmitTimed)(ParticleEmitter *self);                                  /* 5 */
    int32_t (*UpdateAndDraw)(ParticleEmitter *self);                              /* 6 */
    int32_t (*SetPositionX)(ParticleEmitter *self, int32_t x);                    /* 7 */
    int32_t (*SetPositionY)(ParticleEmitter *self, int32_t y);                    /* 8 */
    int32_t (*SetZoom)(ParticleEmitter *self, float zoom);                        /* 9 */
    int32_t (*SetSpeed)(ParticleEmitter *self, float speed);                      /* 10 */
    int32_t (*SetGravity)(ParticleEmitter *self, float gravity);                  /* 11 */
    int32_t (*SetLife)(ParticleEmitter *self, float life);                        /* 12 */
    int32_t (*SetBlendMode)(ParticleEmitter *self, int32_t mode);                 /* 13 */
    int32_t (*SetQuality)(ParticleEmitter *self, int32_t quality);                /* 14 */
    int32_t (*SetColor)(ParticleEmitter *self, float red, float green,
                        float blue);                                              /* 15 */
    int32_t (*SetAngle)(ParticleEmitter *self, int32_t degrees);                  /* 16 */
    int32_t (*SetAngleRange)(ParticleEmitter *self, int32_t degrees);             /* 17 */
    int32_t (*SetEmitTime)(ParticleEmitter *self, int32_t milliseconds);          /* 18 */
} ParticleEmitterMethods;

/* Text from an installed system font, drawn by the context's DrawText. 4 slots.
 * docs/api.md, "Font: text in an installed system font". */
typedef struct FontMethods {
    int32_t (*Init)(Font *self, Vel *context);                                    /* 0 */
    int32_t (*LoadFont)(Font *self, const char *face, int32_t size, uint8_t bold,
                        uint8_t italic, uint8_t underline);                       /* 1 */
    uint32_t (*GetListBase)(Font *self);                                          /* 2 */
    int32_t (*Free)(Font *self);                                                  /* 3 */
} FontMethods;

/* Text from a glyph sheet with per-character advances. 4 slots.
 * docs/api.md, "BitmapFont: text from a glyph sheet" and ".inf advance
 * tables". */
typedef struct BitmapFontMethods {
    int32_t (*Init)(BitmapFont *self);                                            /* 0 */
    int32_t (*Free)(BitmapFont *self);                                            /* 1 */
    int32_t (*Load)(BitmapFont *self, const char *file, int32_t cellWidth,
                    int32_t cellHeight, const int8_t *advances, int32_t maskRed,
                    int32_t maskGreen, int32_t maskBlue, float alpha, float zoom); /* 2 */
    int32_t (*DrawText)(BitmapFont *self, const char *text, int32_t x, int32_t y); /* 3 */
} BitmapFontMethods;

/*
 * The opening field of every record. The library's own records continue with
 * their private fields; a host only ever reads `methods`.
 */
#if !defined(VELMOR_BUILDING_ENGINE)
struct Vel { const VelMethods *methods; };
struct Sprite { const SpriteMethods *methods; };
struct Material { const MaterialMethods *methods; };
struct ParticleEmitter { const ParticleEmitterMethods *methods; };
struct Font { const FontMethods *methods; };
struct BitmapFont { const BitmapFontMethods *methods; };
#endif

/* The twelve exports (docs/api.md, "Exports: the twelve functions"). Create
 * functions return null when memory runs out; delete functions call the
 * type's Free slot, release the object and return 0. The spellings
 * velDeteleFont and velDeteleVel ("Detele") are part of the binary
 * interface: programs link by these names, so they stay. velDeteleVel does
 * not close the window; call CloseWindow first. */
VELMOR_API Vel *velCreateVel(void);
VELMOR_API int32_t velDeteleVel(Vel *vel);
VELMOR_API Sprite *velCreateSprite(void);
VELMOR_API int32_t velDeleteSprite(Sprite *sprite);
VELMOR_API Material *velCreateMaterial(void);
VELMOR_API int32_t velDeleteMaterial(Material *material);
VELMOR_API ParticleEmitter *velCreateParticleEmitter(void);
VELMOR_API int32_t velDeleteParticleEmitter(ParticleEmitter *emitter);
VELMOR_API Font *velCreateFont(Vel *context);
VELMOR_API int32_t velDeteleFont(Font *font);
VELMOR_API BitmapFont *velCreateBitmapFont(void);
VELMOR_API int32_t velDeleteBitmapFont(BitmapFont *font);

/*
 * Constants of the interface (docs/api.md, "Constants"). Macros only: they
 * add nothing to the library's exports, and any value may still be passed as
 * a plain number.
 */

/* Virtual-key codes for KeyHit and KeyDown (Windows' numbering). Digits and
 * letters are their ASCII codes: VEL_KEY_0 is '0', VEL_KEY_A is 'A'. */
#define VEL_KEY_BACK     8  /* Backspace */
#define VEL_KEY_TAB      9
#define VEL_KEY_RETURN   13
#define VEL_KEY_SHIFT    16 /* either Shift key */
#define VEL_KEY_CONTROL  17 /* either Ctrl key */
#define VEL_KEY_MENU     18 /* either Alt key */
#define VEL_KEY_ESCAPE   27
#define VEL_KEY_SPACE    32
#define VEL_KEY_PRIOR    33 /* Page Up */
#define VEL_KEY_NEXT     34 /* Page Down */
#define VEL_KEY_END      35
#define VEL_KEY_HOME     36
#define VEL_KEY_LEFT     37
#define VEL_KEY_UP       38
#define VEL_KEY_RIGHT    39
#define VEL_KEY_DOWN     40
#define VEL_KEY_INSERT   45
#define VEL_KEY_DELETE   46
#define VEL_KEY_0 48
#define VEL_KEY_1 49
#define VEL_KEY_2 50
#define VEL_KEY_3 51
#define VEL_KEY_4 52
#define VEL_KEY_5 53
#define VEL_KEY_6 54
#define VEL_KEY_7 55
#define VEL_KEY_8 56
#define VEL_KEY_9 57
#define VEL_KEY_A 65
#define VEL_KEY_B 66
#define VEL_KEY_C 67
#define VEL_KEY_D 68
#define VEL_KEY_E 69
#define VEL_KEY_F 70
#define VEL_KEY_G 71
#define VEL_KEY_H 72
#define VEL_KEY_I 73
#define VEL_KEY_J 74
#define VEL_KEY_K 75
#define VEL_KEY_L 76
#define VEL_KEY_M 77
#define VEL_KEY_N 78
#define VEL_KEY_O 79
#define VEL_KEY_P 80
#define VEL_KEY_Q 81
#define VEL_KEY_R 82
#define VEL_KEY_S 83
#define VEL_KEY_T 84
#define VEL_KEY_U 85
#define VEL_KEY_V 86
#define VEL_KEY_W 87
#define VEL_KEY_X 88
#define VEL_KEY_Y 89
#define VEL_KEY_Z 90
#define VEL_KEY_F1  112
#define VEL_KEY_F2  113
#define VEL_KEY_F3  114
#define VEL_KEY_F4  115
#define VEL_KEY_F5  116
#define VEL_KEY_F6  117
#define VEL_KEY_F7  118
#define VEL_KEY_F8  119
#define VEL_KEY_F9  120
#define VEL_KEY_F10 121
#define VEL_KEY_F11 122
#define VEL_KEY_F12 123

/* Button numbers for MouseHit and MouseDown. They are the engine's own
 * numbers, not virtual-key codes; any other number is never down. */
#define VEL_MOUSE_LEFT   1
#define VEL_MOUSE_RIGHT  2
#define VEL_MOUSE_MIDDLE 3

/* Blend modes of sprites, emitters and material files: 1 draws additively;
 * every other value blends by alpha. */
#define VEL_BLEND_ALPHA    0
#define VEL_BLEND_ADDITIVE 1

/* Texture filters for SetQuality and material files: 1 filters linearly;
 * every other value (2 included) samples the nearest texel. */
#define VEL_QUALITY_NEAREST 0
#define VEL_QUALITY_LINEAR  1

/* Image types for Sprite's LoadFromMemory: DevIL's type ids. DevIL decodes
 * as the id says, and VEL_IMAGE_UNKNOWN lets it recognise PNG, TGA and BMP
 * from the content; builds that decode with stb_image (Windows) take the id
 * as a hint and always go by the content. */
#define VEL_IMAGE_UNKNOWN 0x0000
#define VEL_IMAGE_BMP     0x0420
#define VEL_IMAGE_PNG     0x042A
#define VEL_IMAGE_TGA     0x042D

#ifdef __cplusplus
}
#endif

#endif /* VELMOR_VELMOR_H */
