#pragma once

#ifdef __EMSCRIPTEN__
// WebGL 2: the OpenGL ES 3.0 entry points.
#include <GLES3/gl3.h>
#else
// The OpenGL 3.3 core entry points, resolved by the system's GL library at link time.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif
