// What an OpenGL context lets the renderer use, worked out from what it reports, and the forms that follow.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "gl_version/gl_version.h"

namespace engine {

// The context the window service asked for. A forced one is held to its version's core features, whatever
// extensions the driver lists, so that the code a weaker driver needs is the code that runs.
struct GlTarget {
  gl::Version version{false, 3, 3};
  bool forced = false;
};

// What a context reports of itself; read once from the current one by readGlContextFacts, and handed to
// whatever judges or draws on that context.
struct GlContextFacts {
  gl::Version version;
  int shadingVersion = 0;  // 120, 330, …; 100, 300, … on ES
  bool coreProfile = false;
  std::set<std::string> extensions;  // only those the renderer asks about
  int maxTextureSize = 0;
  bool debugContext = false;  // a desktop context made for debugging, whose driver can report errors
};

// What GL_VERSION says of the context: "4.5 (Core Profile) Mesa 22.3.6", "OpenGL ES 3.2 Mesa 22.3.6", or a
// browser's "OpenGL ES 3.0 (WebGL 2.0 (OpenGL ES 3.0 Chromium))". A version of 0.0 when it names none.
gl::Version parseGlVersion(std::string_view text);
// GL_SHADING_LANGUAGE_VERSION's "4.50 NVIDIA", "1.20" or "OpenGL ES GLSL ES 3.00 (WebGL GLSL ES 3.00)" as
// 450, 120 or 300; 0 when it names none.
int parseShadingVersion(std::string_view text);

enum class ShaderDialect : std::uint8_t { Glsl120, Glsl330, Essl100, Essl300 };

struct GlFeatures {
  ShaderDialect dialect = ShaderDialect::Glsl330;
  bool samplerObjects = false;
  bool vertexArrays = false;
  bool maxLevel = false;     // GL_TEXTURE_MAX_LEVEL
  bool npotMipmaps = false;  // mipmaps for pictures whose sides are not powers of two
  bool bgraUpload = false;   // 0xAARRGGBB words go up as they lie; else red and blue are swapped first
  bool es = false;           // an ES context, which takes its own upload formats
  int maxTextureSize = 0;
};

// How pictures go up: glTexImage2D's internal format, format and type, and whether red and blue are
// swapped on the CPU first (then the bytes are R, G, B, A).
struct UploadForm {
  std::uint32_t internalFormat = 0;
  std::uint32_t format = 0;
  std::uint32_t type = 0;
  bool swapRedBlue = false;
};

// How one picture is kept: whether it has mipmaps, and the max level to set, if the context has that
// parameter (-1: it has not).
struct TextureSetup {
  bool mipmaps = false;
  int maxLevel = -1;
};

// Why the context cannot draw the game as asked (one phrase, such as "it offers only OpenGL 1.4"), or empty.
std::string glShortfall(const GlContextFacts& facts, const GlTarget& target);
// Only meaningful where glShortfall is empty.
GlFeatures glFeaturesFor(const GlContextFacts& facts, const GlTarget& target);
UploadForm uploadFormFor(const GlFeatures& features);
TextureSetup textureSetupFor(const GlFeatures& features, int width, int height, bool mipmapped);

// The current context's facts, from GL_VERSION, GL_SHADING_LANGUAGE_VERSION and its extensions; only where a
// context is current.
GlContextFacts readGlContextFacts();
// "GL_VERSION, GL_RENDERER" of the current context.
std::string glContextDescription();

}  // namespace engine
