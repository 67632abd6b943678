// OpenGL 3.3 core entry points. The desktop GL library exports every core
// function, so the front end calls them directly instead of loading them.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
