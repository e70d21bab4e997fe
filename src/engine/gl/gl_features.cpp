// Which OpenGL features the renderer uses on a context, and how it uploads pictures there.
#include "engine_gl/gl_features.h"

#include <bit>
#include <cctype>
#include <string>

#include "engine/mipmaps.h"
#include "engine_gl/gl_api.h"

namespace engine {

namespace {

constexpr const char* kAskedExtensions[] = {"GL_ARB_sampler_objects", "GL_ARB_vertex_array_object",
                                            "GL_EXT_texture_format_BGRA8888", "GL_OES_texture_npot",
                                            "GL_KHR_debug"};

// The number at the front of `text`, which it then leaves; -1 with `text` as it was when there is none.
int leadingNumber(std::string_view& text, int* digits = nullptr) {
  std::size_t end = 0;
  int value = 0;
  while (end < text.size() && end < 4 && std::isdigit(static_cast<unsigned char>(text[end])) != 0) {
    value = value * 10 + (text[end] - '0');
    ++end;
  }
  if (end == 0) return -1;
  if (digits != nullptr) *digits = static_cast<int>(end);
  text.remove_prefix(end);
  return value;
}

// "major.minor" at the front of `text`, as major and minor; false when it is not there.
bool majorMinor(std::string_view text, int& major, int& minor, int& minorDigits) {
  major = leadingNumber(text);
  if (major < 0 || text.empty() || text.front() != '.') return false;
  text.remove_prefix(1);
  minor = leadingNumber(text, &minorDigits);
  return minor >= 0;
}

// `text` past `prefix`, when it starts with it.
bool skipPrefix(std::string_view& text, std::string_view prefix) {
  if (text.substr(0, prefix.size()) != prefix) return false;
  text.remove_prefix(prefix.size());
  return true;
}

std::string glString(GLenum name) {
  const auto* value = reinterpret_cast<const char*>(glGetString(name));
  return value != nullptr ? value : "";
}

std::string versionText(const gl::Version& version) {
  return std::string(version.es ? "OpenGL ES " : "OpenGL ") + std::to_string(version.major) + "." +
         std::to_string(version.minor);
}

// The version the features follow: a forced target's own, else what the context offers.
int featureVersion(const GlContextFacts& facts, const GlTarget& target) {
  return target.forced ? target.version.number() : facts.version.number();
}

bool listed(const GlContextFacts& facts, const GlTarget& target, const char* extension) {
  return !target.forced && facts.extensions.contains(extension);
}

bool powerOfTwo(int side) { return side > 0 && std::has_single_bit(static_cast<unsigned>(side)); }

}  // namespace

std::string glShortfall(const GlContextFacts& facts, const GlTarget& target) {
  const bool es = facts.version.es;
  if (es != target.version.es) return "it is " + versionText(facts.version) + " instead";
  const int lowest = target.forced ? target.version.number() : (es ? 20 : 21);
  if (facts.version.number() < lowest) return "it offers only " + versionText(facts.version);
  if (!es) {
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
  f.es = facts.version.es;
  f.maxTextureSize = facts.maxTextureSize;
  if (f.es) {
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

gl::Version parseGlVersion(std::string_view text) {
  gl::Version result;
  // ES 1.x names its profile (ES-CM, ES-CL); ES 2.0 and later say "OpenGL ES ".
  for (const std::string_view prefix : {"OpenGL ES-CM ", "OpenGL ES-CL ", "OpenGL ES "}) {
    if (skipPrefix(text, prefix)) {
      result.es = true;
      break;
    }
  }
  int major = 0;
  int minor = 0;
  int minorDigits = 0;
  if (majorMinor(text, major, minor, minorDigits) && minor < 10) {
    result.major = major;
    result.minor = minor;
  }
  return result;
}

int parseShadingVersion(std::string_view text) {
  skipPrefix(text, "OpenGL ES GLSL ES ");
  int major = 0;
  int minor = 0;
  int minorDigits = 0;
  if (!majorMinor(text, major, minor, minorDigits) || minor >= 100) return 0;
  // "4.5" is 4.50: the minor version is hundredths.
  return major * 100 + (minorDigits == 1 ? minor * 10 : minor);
}

GlContextFacts readGlContextFacts() {
  GlContextFacts facts;
  facts.version = parseGlVersion(glString(GL_VERSION));
  const bool es = facts.version.es;
  const int version = facts.version.number();
  // A context below 2.0 may have no shading language at all, and may answer with nothing.
  facts.shadingVersion = version >= 20 ? parseShadingVersion(glString(GL_SHADING_LANGUAGE_VERSION)) : 0;
  std::set<std::string> offered;
  if (!es && version >= 30) {
    // A core profile lists its extensions one by one only.
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
      const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
      if (name != nullptr) offered.insert(name);
    }
  } else {
    const std::string list = glString(GL_EXTENSIONS);
    for (std::size_t start = 0; start < list.size();) {
      std::size_t end = list.find(' ', start);
      if (end == std::string::npos) end = list.size();
      if (end > start) offered.insert(list.substr(start, end - start));
      start = end + 1;
    }
  }
  for (const char* extension : kAskedExtensions) {
    if (offered.contains(extension)) facts.extensions.insert(extension);
  }
#if CIMERPAR_DESKTOP_GL
  if (!es && version >= 32) {
    GLint mask = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &mask);
    facts.coreProfile = (mask & GL_CONTEXT_CORE_PROFILE_BIT) != 0;
  }
  if (!es && version >= 30) {
    GLint flags = 0;
    glGetIntegerv(GL_CONTEXT_FLAGS, &flags);
    facts.debugContext = (flags & GL_CONTEXT_FLAG_DEBUG_BIT) != 0;
  }
#endif
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &facts.maxTextureSize);
  return facts;
}

std::string glContextDescription() {
  const auto text = [](GLenum name) {
    const std::string value = glString(name);
    return value.empty() ? "unknown" : value;
  };
  return text(GL_VERSION) + ", " + text(GL_RENDERER);
}

}  // namespace engine
