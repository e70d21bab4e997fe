// What the renderer uses on each kind of context, against the OpenGL 2.1, ES 2.0 and ES 3.0 rules. Mesa takes
// some forms those rules forbid (BGRA into GL_RGBA8 on ES), so no window could catch a wrong one.
#include "engine_gl/gl_features.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "engine_gl/gl_api.h"

namespace engine {
namespace {

const std::set<std::string> kEveryExtension{"GL_ARB_sampler_objects", "GL_ARB_vertex_array_object",
                                            "GL_EXT_texture_format_BGRA8888", "GL_OES_texture_npot"};

struct Expected {
  ShaderDialect dialect;
  bool samplerObjects;
  bool vertexArrays;
  UploadForm form;
  TextureSetup nonPowerOfTwo;  // a mipmapped 1024x768 picture
  TextureSetup powerOfTwo;     // a mipmapped 64x64 picture
};

struct Row {
  const char* name;
  GlContextFacts facts;
  GlTarget target;
  Expected want;
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

constexpr GlTarget kGl33{{false, 3, 3}, false};
constexpr GlTarget kGl21{{false, 2, 1}, false};
constexpr GlTarget kGl21Forced{{false, 2, 1}, true};
constexpr GlTarget kEs3{{true, 3, 0}, false};
constexpr GlTarget kEs3Forced{{true, 3, 0}, true};
constexpr GlTarget kEs2{{true, 2, 0}, false};
constexpr GlTarget kEs2Forced{{true, 2, 0}, true};

constexpr UploadForm kDesktopBgra{GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, false};
constexpr UploadForm kEsBgra{GL_BGRA_EXT, GL_BGRA_EXT, GL_UNSIGNED_BYTE, false};
// ES 3.0 takes GL_RGBA8 only from RGBA bytes; ES 2.0 only an unsized format equal to the format.
constexpr UploadForm kEs3Rgba{GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, true};
constexpr UploadForm kEs2Rgba{GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, true};

// 1024x768 halves 10 times to 1x1; 64x64 6 times. -1: the context has no max level to set.
constexpr TextureSetup kMipmapped1024{true, 10};
constexpr TextureSetup kMipmapped64{true, 6};

class GlFeatureRows : public testing::TestWithParam<Row> {};

TEST_P(GlFeatureRows, UseWhatTheContextOffersAndOnlyCoreFeaturesWhenForced) {
  const Row& row = GetParam();
  ASSERT_EQ(glShortfall(row.facts, row.target), "");
  const GlFeatures f = glFeaturesFor(row.facts, row.target);
  EXPECT_EQ(f.dialect, row.want.dialect);
  EXPECT_EQ(f.samplerObjects, row.want.samplerObjects);
  EXPECT_EQ(f.vertexArrays, row.want.vertexArrays);
  const UploadForm form = uploadFormFor(f);
  EXPECT_EQ(form.internalFormat, row.want.form.internalFormat);
  EXPECT_EQ(form.format, row.want.form.format);
  EXPECT_EQ(form.type, row.want.form.type);
  EXPECT_EQ(form.swapRedBlue, row.want.form.swapRedBlue);
  struct Shape {
    int width;
    int height;
    TextureSetup want;
  };
  for (const Shape shape : {Shape{1024, 768, row.want.nonPowerOfTwo}, Shape{64, 64, row.want.powerOfTwo}}) {
    SCOPED_TRACE(shape.width);
    const TextureSetup setup = textureSetupFor(f, shape.width, shape.height, true);
    EXPECT_EQ(setup.mipmaps, shape.want.mipmaps);
    EXPECT_EQ(setup.maxLevel, shape.want.maxLevel);
  }
  // A texture without mipmaps (the strip) has only its first level wherever a max level can be set.
  EXPECT_EQ(textureSetupFor(f, 256, 32, false).mipmaps, false);
  EXPECT_EQ(textureSetupFor(f, 256, 32, false).maxLevel, f.maxLevel ? 0 : -1);
}

INSTANTIATE_TEST_SUITE_P(
    Contexts, GlFeatureRows,
    testing::Values(Row{"Gl45Core",
                        {{false, 4, 5}, 450, true, {}, 16384},
                        kGl33,
                        {ShaderDialect::Glsl330, true, true, kDesktopBgra, kMipmapped1024, kMipmapped64}},
                    // A 4.5 compatibility context forced to 2.1 lists everything and uses none of it.
                    Row{"Gl21ForcedOnGl45",
                        {{false, 4, 5}, 450, false, kEveryExtension, 16384},
                        kGl21Forced,
                        {ShaderDialect::Glsl120, false, false, kDesktopBgra, kMipmapped1024, kMipmapped64}},
                    Row{"Gl21ListingSamplersAndVertexArrays",
                        {{false, 2, 1}, 120, false, kEveryExtension, 8192},
                        kGl21,
                        {ShaderDialect::Glsl120, true, true, kDesktopBgra, kMipmapped1024, kMipmapped64}},
                    Row{"Gl21Bare",
                        {{false, 2, 1}, 120, false, {}, 2048},
                        kGl21,
                        {ShaderDialect::Glsl120, false, false, kDesktopBgra, kMipmapped1024, kMipmapped64}},
                    // The Raspberry Pi 4's level: vertex arrays are 3.0's, sampler objects 3.3's.
                    Row{"Gl31",
                        {{false, 3, 1}, 140, false, {}, 4096},
                        kGl21,
                        {ShaderDialect::Glsl120, false, true, kDesktopBgra, kMipmapped1024, kMipmapped64}},
                    Row{"Es32ForcedTo30",
                        {{true, 3, 2}, 320, false, kEveryExtension, 16384},
                        kEs3Forced,
                        {ShaderDialect::Essl300, true, true, kEs3Rgba, kMipmapped1024, kMipmapped64}},
                    Row{"Es30ListingBgra",
                        {{true, 3, 0}, 300, false, {"GL_EXT_texture_format_BGRA8888"}, 4096},
                        kEs3,
                        {ShaderDialect::Essl300, true, true, kEsBgra, kMipmapped1024, kMipmapped64}},
                    // ES 2.0: no max level, and mipmaps only on sides that are powers of two, unless the
                    // driver lists OES_texture_npot and the path is not forced.
                    Row{"Es32ForcedTo20",
                        {{true, 3, 2}, 320, false, kEveryExtension, 16384},
                        kEs2Forced,
                        {ShaderDialect::Essl100, false, false, kEs2Rgba, {false, -1}, {true, -1}}},
                    Row{"Es20ListingNpot",
                        {{true, 2, 0}, 100, false, {"GL_OES_texture_npot"}, 2048},
                        kEs2,
                        {ShaderDialect::Essl100, false, false, kEs2Rgba, {true, -1}, {true, -1}}},
                    Row{"Es20ListingBgra",
                        {{true, 2, 0}, 100, false, {"GL_EXT_texture_format_BGRA8888"}, 2048},
                        kEs2,
                        {ShaderDialect::Essl100, false, false, kEsBgra, {false, -1}, {true, -1}}}),
    [](const auto& instance) { return std::string(instance.param.name); });

// A context the game cannot draw with is refused with a phrase the failure line carries.
TEST(GlShortfall, NamesWhatTheContextLacks) {
  struct Case {
    GlContextFacts facts;
    GlTarget target;
    const char* want;
  };
  for (const Case& c : {
           Case{{{false, 1, 4}, 110, false, {}, 1024}, kGl21, "it offers only OpenGL 1.4"},
           Case{{{false, 2, 1}, 110, false, {}, 2048}, kGl21, "its shading language is only 1.10"},
           Case{{{false, 3, 3}, 140, true, {}, 4096}, kGl33, "its shading language is only 1.40"},
           Case{{{true, 2, 0}, 100, false, {}, 2048}, kEs3Forced, "it offers only OpenGL ES 2.0"},
           Case{{{false, 4, 5}, 450, false, {}, 16384}, kEs2, "it is OpenGL 4.5 instead"},
           Case{{{false, 3, 0}, 130, false, {}, 8192}, kGl21, ""},
           Case{{{true, 2, 0}, 100, false, {}, 2048}, kEs2Forced, ""},
       }) {
    EXPECT_EQ(glShortfall(c.facts, c.target), c.want);
  }
}

// What the drivers and browsers say of their contexts, as the renderer reads it.
TEST(GlContextText, VersionsFromWhatDriversAndBrowsersSay) {
  struct Case {
    const char* version;
    gl::Version want;
  };
  for (const Case& c : {
           Case{"4.5 (Core Profile) Mesa 22.3.6", {false, 4, 5}},
           Case{"3.1 Mesa 22.3.6", {false, 3, 1}},
           Case{"2.1 INTEL-20.1.32", {false, 2, 1}},
           Case{"OpenGL ES 3.2 Mesa 22.3.6", {true, 3, 2}},
           Case{"OpenGL ES 2.0 (WebGL 1.0 (OpenGL ES 2.0 Chromium))", {true, 2, 0}},
           Case{"OpenGL ES 3.0 (WebGL 2.0 (OpenGL ES 3.0 Chromium))", {true, 3, 0}},
           Case{"OpenGL ES-CM 1.1 Mesa 22.3.6", {true, 1, 1}},
           Case{"", {false, 0, 0}},
           Case{"WebGL 2.0", {false, 0, 0}},
       }) {
    SCOPED_TRACE(c.version);
    const gl::Version got = parseGlVersion(c.version);
    EXPECT_EQ(got.es, c.want.es);
    EXPECT_EQ(got.major, c.want.major);
    EXPECT_EQ(got.minor, c.want.minor);
  }
}

TEST(GlContextText, ShadingVersionsFromWhatDriversAndBrowsersSay) {
  struct Case {
    const char* text;
    int want;
  };
  for (const Case& c : {
           Case{"4.50", 450},
           Case{"1.20", 120},
           Case{"4.60 NVIDIA", 460},
           Case{"4.5", 450},
           Case{"OpenGL ES GLSL ES 3.20", 320},
           Case{"OpenGL ES GLSL ES 1.00 (WebGL GLSL ES 1.0 (OpenGL ES GLSL ES 1.0 Chromium))", 100},
           Case{"OpenGL ES GLSL ES 3.00 (WebGL GLSL ES 3.00 (OpenGL ES GLSL ES 3.0 Chromium))", 300},
           Case{"", 0},
           Case{"unknown", 0},
       }) {
    EXPECT_EQ(parseShadingVersion(c.text), c.want) << c.text;
  }
}

}  // namespace
}  // namespace engine
