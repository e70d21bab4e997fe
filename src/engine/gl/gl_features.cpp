// Which OpenGL features the renderer uses on a context, and how it uploads pictures there.
#include "engine_gl/gl_features.h"

#include <epoxy/gl.h>

#include <bit>
#include <string>

#include "engine/mipmaps.h"

namespace engine {

namespace {

constexpr const char* kAskedExtensions[] = {"GL_ARB_sampler_objects", "GL_ARB_vertex_array_object",
                                            "GL_EXT_texture_format_BGRA8888", "GL_OES_texture_npot"};

std::string versionText(bool es, int version) {
  return std::string(es ? "OpenGL ES " : "OpenGL ") + std::to_string(version / 10) + "." +
         std::to_string(version % 10);
}

// The version the features follow: a forced target's own, else what the context offers.
int featureVersion(const GlContextFacts& facts, const GlTarget& target) {
  return target.forced ? target.major * 10 + target.minor : facts.version;
}

bool listed(const GlContextFacts& facts, const GlTarget& target, const char* extension) {
  return !target.forced && facts.extensions.contains(extension);
}

bool powerOfTwo(int side) { return side > 0 && std::has_single_bit(static_cast<unsigned>(side)); }

}  // namespace

std::string glShortfall(const GlContextFacts& facts, const GlTarget& target) {
  if (facts.es != target.es) return "it is " + versionText(facts.es, facts.version) + " instead";
  const int lowest = target.forced ? target.major * 10 + target.minor : (facts.es ? 20 : 21);
  if (facts.version < lowest) return "it offers only " + versionText(facts.es, facts.version);
  if (!facts.es) {
    // A core profile compiles no shader older than 1.40, and ours are 1.20 or 3.30.
    const int needed =
        facts.coreProfile || glFeaturesFor(facts, target).dialect == ShaderDialect::Glsl330 ? 330 : 120;
    if (facts.shadingVersion < needed) {
      return "its shading language is only " + std::to_string(facts.shadingVersion / 100) + "." +
             std::to_string(facts.shadingVersion % 100 / 10) + std::to_string(facts.shadingVersion % 10);
    }
  }
  return {};
}

GlFeatures glFeaturesFor(const GlContextFacts& facts, const GlTarget& target) {
  const int v = featureVersion(facts, target);
  GlFeatures f;
  f.es = facts.es;
  f.maxTextureSize = facts.maxTextureSize;
  if (facts.es) {
    f.dialect = v >= 30 ? ShaderDialect::Essl300 : ShaderDialect::Essl100;
    f.samplerObjects = v >= 30;
    // OES_vertex_array_object's calls carry a suffix of their own; ES 2.0 sets the attributes instead.
    f.vertexArrays = v >= 30;
    f.maxLevel = v >= 30;
    f.npotMipmaps = v >= 30 || listed(facts, target, "GL_OES_texture_npot");
    // The extension's BGRA bytes are the words as they lie only on a little-endian machine.
    f.bgraUpload =
        std::endian::native == std::endian::little && listed(facts, target, "GL_EXT_texture_format_BGRA8888");
  } else {
    f.dialect = v >= 33 && facts.shadingVersion >= 330 ? ShaderDialect::Glsl330 : ShaderDialect::Glsl120;
    f.samplerObjects = v >= 33 || listed(facts, target, "GL_ARB_sampler_objects");
    f.vertexArrays = v >= 30 || listed(facts, target, "GL_ARB_vertex_array_object");
    f.maxLevel = true;
    f.npotMipmaps = true;
    f.bgraUpload = true;
  }
  return f;
}

UploadForm uploadFormFor(const GlFeatures& features) {
  if (!features.es) {
    // 0xAARRGGBB words: BGRA with the reversed packed type reads them right on any machine; on little-endian
    // ones they are the bytes B, G, R, A, and that byte form takes a software GL's fast copy path instead of
    // its converting one (about ten times faster).
    const std::uint32_t type =
        std::endian::native == std::endian::little ? GL_UNSIGNED_BYTE : GL_UNSIGNED_INT_8_8_8_8_REV;
    return {GL_RGBA8, GL_BGRA, type, false};
  }
  if (features.bgraUpload) return {GL_BGRA_EXT, GL_BGRA_EXT, GL_UNSIGNED_BYTE, false};
  // ES 2.0 takes only an unsized internal format equal to the format.
  const bool es3 = features.dialect == ShaderDialect::Essl300;
  return {es3 ? static_cast<std::uint32_t>(GL_RGBA8) : GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, true};
}

TextureSetup textureSetupFor(const GlFeatures& features, int width, int height, bool mipmapped) {
  TextureSetup setup;
  setup.mipmaps = mipmapped && (features.npotMipmaps || (powerOfTwo(width) && powerOfTwo(height)));
  // The level count comes first where it can, so the driver sizes its storage once: told later, Mesa keeps
  // the first level's storage beside the full chain's.
  if (features.maxLevel) setup.maxLevel = setup.mipmaps ? mipmapLevelsBelow(width, height) : 0;
  return setup;
}

GlContextFacts readGlContextFacts() {
  GlContextFacts facts;
  facts.es = !epoxy_is_desktop_gl();
  facts.version = epoxy_gl_version();
  facts.shadingVersion = epoxy_glsl_version();
  if (!facts.es && facts.version >= 32) {
    GLint mask = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &mask);
    facts.coreProfile = (mask & GL_CONTEXT_CORE_PROFILE_BIT) != 0;
  }
  for (const char* extension : kAskedExtensions) {
    if (epoxy_has_gl_extension(extension)) facts.extensions.insert(extension);
  }
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &facts.maxTextureSize);
  return facts;
}

std::string glContextDescription() {
  const auto text = [](GLenum name) {
    const auto* value = reinterpret_cast<const char*>(glGetString(name));
    return std::string(value != nullptr ? value : "unknown");
  };
  return text(GL_VERSION) + ", " + text(GL_RENDERER);
}

}  // namespace engine
