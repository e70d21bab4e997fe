// The OpenGL names the renderer calls: libepoxy's on the desktop, the browser's WebGL through Emscripten's
// ES headers on the web, where every function is linked in and nothing is looked up at run time.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
// The extensions' names (GL_BGRA_EXT) after the core ones.
#include <GLES2/gl2ext.h>

// Desktop OpenGL only: its calls and queries are left out of the web build.
#define CIMERPAR_DESKTOP_GL 0
// The desktop's upload form is still worked out (and tested) on the web, though no web context takes it.
#define GL_BGRA GL_BGRA_EXT
#define GL_UNSIGNED_INT_8_8_8_8_REV 0x8367
#else
#include <epoxy/gl.h>

#define CIMERPAR_DESKTOP_GL 1
#endif
