// The OpenGL 3.3 core renderer: one vertex buffer for both meshes, one program, per-entity uniforms.
#include "engine_gl/gl_renderer.h"

#include <epoxy/gl.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/mesh.h"
#include "engine/mipmaps.h"
#include "engine_gl/gl_program.h"
#include "gl_checks.h"

namespace engine {

namespace {

static_assert(sizeof(Vertex) == 8 * sizeof(float), "vertices are uploaded as they lie in memory");

// 0xAARRGGBB words: BGRA with the reversed packed type reads them right on any machine; on little-endian
// ones they are the bytes B, G, R, A, and that byte form takes a software GL's fast copy path instead of
// its converting one (about ten times faster).
constexpr GLenum kPixelType =
    std::endian::native == std::endian::little ? GL_UNSIGNED_BYTE : GL_UNSIGNED_INT_8_8_8_8_REV;

class GlRenderer final : public Renderer {
 public:
  explicit GlRenderer(const ShaderSources& shaders) {
    program_ = buildGlProgram(shaders);
    clipFromModel_ = glGetUniformLocation(program_, "uClipFromModel");
    uv_ = glGetUniformLocation(program_, "uUv");
    towardCamera_ = glGetUniformLocation(program_, "uTowardCamera");
    towardLight_ = glGetUniformLocation(program_, "uTowardLight");
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uPicture"), 0);

    // Both meshes in one buffer: the cube's vertices first, then the quad's.
    const auto cube = meshVertices(Mesh::Cube);
    const auto quad = meshVertices(Mesh::Quad);
    cubeCount_ = static_cast<GLsizei>(cube.size());
    quadCount_ = static_cast<GLsizei>(quad.size());
    std::vector<Vertex> vertices(cube.begin(), cube.end());
    vertices.insert(vertices.end(), quad.begin(), quad.end());
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    const auto attribute = [](GLuint index, GLint size, std::size_t offset) {
      glEnableVertexAttribArray(index);
      // GL takes an offset into the bound buffer in the shape of a pointer.
      glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<void*>(offset));  // NOLINT(performance-no-int-to-ptr)
    };
    attribute(0, 3, offsetof(Vertex, position));
    attribute(1, 3, offsetof(Vertex, normal));
    attribute(2, 2, offsetof(Vertex, uv));

    // Samplers override the textures' own filters: each draw takes the one the frame asks for.
    glGenSamplers(1, &bilinear_);
    glGenSamplers(1, &trilinear_);
    for (const GLuint sampler : {bilinear_, trilinear_}) {
      glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    glSamplerParameteri(bilinear_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(trilinear_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glBindSampler(0, bilinear_);
    sampler_ = bilinear_;

    const Picture white{1, 1, {0xFFFFFFFFu}};
    white_ = addTexture(white, false);

    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthFunc(GL_LEQUAL);
    glActiveTexture(GL_TEXTURE0);
  }

  ~GlRenderer() override {
    glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
    glDeleteSamplers(1, &bilinear_);
    glDeleteSamplers(1, &trilinear_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteProgram(program_);
    checks_.atTeardown(frames_);
  }

  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  std::uint32_t addTexture(const Picture& picture, bool mipmapped) override {
    GLuint id = 0;
    glGenTextures(1, &id);
    bind(id);
    // The level count comes first, so the driver sizes its storage once: told later, Mesa keeps the first
    // level's storage beside the full chain's.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL,
                    mipmapped ? mipmapLevelsBelow(picture.width, picture.height) : 0);
    upload(0, picture);
    if (mipmapped) {
      int level = 0;
      Picture smaller;
      for (const Picture* source = &picture; source->width > 1 || source->height > 1; source = &smaller) {
        smaller = halvedPicture(*source);
        upload(++level, smaller);
      }
    }
    textures_.push_back(id);
    return id;
  }

  void updateTexture(std::uint32_t id, int width, int height, const std::uint32_t* pixels) override {
    bind(id);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_BGRA, kPixelType, pixels);
  }

  void render(const Frame& frame) override {
    glUseProgram(program_);
    glBindVertexArray(vertexArray_);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Viewport& v = frame.viewport;
    if (v.width > 0 && v.height > 0 && frame.pictureWidth > 0 && frame.pictureHeight > 0) drawScene(frame);
    checks_.afterFrame(++frames_);
  }

 private:
  void drawScene(const Frame& frame) {
    // The viewport's edges, from picture pixels into the display area's drawable pixels; GL counts y up from
    // the drawable's bottom.
    const Viewport& v = frame.viewport;
    const DisplayArea& d = frame.display;
    const auto across = [&](int x) {
      return d.x + static_cast<int>(std::lround(static_cast<double>(x) * d.width / frame.pictureWidth));
    };
    const auto down = [&](int y) {
      return d.y + static_cast<int>(std::lround(static_cast<double>(y) * d.height / frame.pictureHeight));
    };
    const int left = across(v.x);
    const int top = down(v.y);
    const int bottom = down(v.y + v.height);
    glViewport(left, d.drawableHeight - bottom, across(v.x + v.width) - left, bottom - top);

    // Everything is opaque, so entities behind everything can go after the depth-tested ones, pinned to
    // the far plane: they then fill only what nothing else covers, which spares most of their pixels.
    glEnable(GL_DEPTH_TEST);
    drawLayer(frame, Layer::Normal);
    glDepthMask(GL_FALSE);
    glDepthRange(1.0, 1.0);
    drawLayer(frame, Layer::Behind);
    glDepthRange(0.0, 1.0);
    glDisable(GL_DEPTH_TEST);
    drawLayer(frame, Layer::Over);
  }

  // Into the bound texture. The top row goes first, so v = 0 is the picture's top.
  static void upload(int level, const Picture& picture) {
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, picture.width, picture.height, 0, GL_BGRA, kPixelType,
                 picture.pixels.data());
  }

  void bind(GLuint id) {
    if (id == bound_) return;
    glBindTexture(GL_TEXTURE_2D, id);
    bound_ = id;
  }

  void drawLayer(const Frame& frame, Layer layer) {
    for (const DrawItem& item : frame.items) {
      if (item.layer != layer) continue;
      bind(item.texture ? item.texture : white_);
      const GLuint sampler = item.useMipmaps ? trilinear_ : bilinear_;
      if (sampler != sampler_) {
        glBindSampler(0, sampler);
        sampler_ = sampler;
      }
      glUniformMatrix4fv(clipFromModel_, 1, GL_FALSE, glm::value_ptr(item.clipFromModel));
      glUniformMatrix3fv(uv_, 1, GL_FALSE, glm::value_ptr(item.uvTransform));
      glUniform3fv(towardCamera_, 1, glm::value_ptr(item.towardCamera));
      glUniform3fv(towardLight_, 1, glm::value_ptr(item.towardLight));
      if (item.mesh == Mesh::Cube) {
        glDrawArrays(GL_TRIANGLES, 0, cubeCount_);
      } else {
        glDrawArrays(GL_TRIANGLES, cubeCount_, quadCount_);
      }
    }
  }

  GlChecks checks_;  // first, so it is made before any other GL work and outlives it
  long frames_ = 0;
  GLuint program_ = 0;
  GLint clipFromModel_ = -1;
  GLint uv_ = -1;
  GLint towardCamera_ = -1;
  GLint towardLight_ = -1;
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  GLsizei cubeCount_ = 0;
  GLsizei quadCount_ = 0;
  GLuint white_ = 0;
  GLuint bilinear_ = 0;
  GLuint trilinear_ = 0;
  GLuint sampler_ = 0;
  GLuint bound_ = 0;
  std::vector<GLuint> textures_;
};

}  // namespace

std::unique_ptr<Renderer> makeGlRenderer() { return makeGlRendererFrom(gameShaders()); }

std::unique_ptr<Renderer> makeGlRendererFrom(const ShaderSources& shaders) {
  return std::make_unique<GlRenderer>(shaders);
}

}  // namespace engine
