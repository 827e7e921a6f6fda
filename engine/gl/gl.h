// The engine's one way in to OpenGL and GLU: every engine file includes this
// header instead of the system's <GL/gl.h> and <GL/glu.h>. Apart from the
// platform backends, it is the only engine header that includes OS or GL
// headers.
//
// On Windows the system's GL header needs <windows.h> before it and stops at
// OpenGL 1.1, so every later token the engine uses is defined below with its
// registry value; where the system header (Mesa's pulls in glext.h) already
// has one, that definition stands.
#pragma once

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

#include <GL/gl.h>
#include <GL/glu.h>

// OpenGL 1.2: pixel formats in blue-green-red order, as BMP and TGA files
// store them, and edge clamping.
#ifndef GL_BGR
#define GL_BGR 0x80E0
#endif
#ifndef GL_BGRA
#define GL_BGRA 0x80E1
#endif
#ifndef GL_CLAMP_TO_EDGE
#define GL_CLAMP_TO_EDGE 0x812F
#endif

// OpenGL 1.5 / GL_ARB_occlusion_query (same values): the samples query that
// pixel-exact collision counts with. Its entry points are resolved at run time.
#ifndef GL_SAMPLES_PASSED
#define GL_SAMPLES_PASSED 0x8914
#endif
#ifndef GL_QUERY_RESULT
#define GL_QUERY_RESULT 0x8866
#endif
