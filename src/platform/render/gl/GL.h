#pragma once

// The OpenGL 3.3 core entry points, resolved by the system's GL library at link time.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
