// The OpenGL renderer: one vertex buffer for both meshes, one program, per-entity uniforms; on every context
// from OpenGL 2.1 and OpenGL ES 2.0, using what each offers.
#include "engine_gl/gl_renderer.h"

#include <bit>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>
#include <vector>

#include "engine/layer_cover.h"
#include "engine/mesh.h"
#include "engine/mipmaps.h"
#include "engine_gl/gl_api.h"
#include "engine_gl/gl_program.h"
#include "gl_checks.h"

namespace engine {

namespace {

static_assert(sizeof(Vertex) == 8 * sizeof(float), "vertices are uploaded as they lie in memory");

// 0xAARRGGBB words as the bytes R, G, B, A, for contexts that take no BGRA.
void rgbaBytes(const std::uint32_t* pixels, std::size_t count, std::vector<std::uint8_t>& bytes) {
  bytes.resize(count * 4);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t pixel = pixels[i];
    bytes[i * 4] = static_cast<std::uint8_t>(pixel >> 16);
    bytes[i * 4 + 1] = static_cast<std::uint8_t>(pixel >> 8);
    bytes[i * 4 + 2] = static_cast<std::uint8_t>(pixel);
    bytes[i * 4 + 3] = static_cast<std::uint8_t>(pixel >> 24);
  }
}

// What the renderer keeps of each texture: without sampler objects its filter is set on the texture itself.
struct TextureState {
  bool mipmaps = false;
  GLint minFilter = GL_LINEAR;
};

class GlRenderer final : public Renderer {
 public:
  GlRenderer(const GlContextFacts& facts, const GlFeatures& features, const ShaderSources& shaders)
      : checks_(facts), features_(features), form_(uploadFormFor(features)) {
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
    if (features_.vertexArrays) {
      glGenVertexArrays(1, &vertexArray_);
      glBindVertexArray(vertexArray_);
    }
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    setAttributes();

    if (features_.samplerObjects) {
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
    }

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
    if (features_.samplerObjects) {
      glDeleteSamplers(1, &bilinear_);
      glDeleteSamplers(1, &trilinear_);
    }
    glDeleteBuffers(1, &vertexBuffer_);
    if (features_.vertexArrays) glDeleteVertexArrays(1, &vertexArray_);
    glDeleteProgram(program_);
    checks_.atTeardown(frames_);
  }

  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  int maxTextureSide() const override { return features_.maxTextureSize; }

  std::uint32_t addTexture(const Picture& picture, bool mipmapped) override {
    GLuint id = 0;
    glGenTextures(1, &id);
    bind(id);
    const TextureSetup setup = textureSetupFor(features_, picture.width, picture.height, mipmapped);
    if (setup.maxLevel >= 0) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, setup.maxLevel);
    if (!features_.samplerObjects) {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    upload(0, picture);
    if (setup.mipmaps) {
      int level = 0;
      Picture smaller;
      for (const Picture* source = &picture; source->width > 1 || source->height > 1; source = &smaller) {
        smaller = halvedPicture(*source);
        upload(++level, smaller);
      }
    }
    textures_.push_back(id);
    states_[id] = {setup.mipmaps, GL_LINEAR};
    return id;
  }

  void updateTexture(std::uint32_t id, int width, int height, const std::uint32_t* pixels) override {
    bind(id);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, form_.format, form_.type,
                    uploadable(pixels, pixelCount(width, height)));
  }

  void render(const Frame& frame) override {
    glUseProgram(program_);
    if (features_.vertexArrays) {
      glBindVertexArray(vertexArray_);
    } else {
      // Nothing else touches the attributes, but a frame does not count on what an earlier one left.
      setAttributes();
    }
    const bool shows = !frame.viewport.empty() && !frame.fit.shown.empty();
    const geometry::PixelRect shown = shows ? frame.fit.drawableRect(frame.viewport) : geometry::PixelRect{};
    const LayerCover cover = shows ? layerCover(frame, shown.width, shown.height) : LayerCover{};
    // The depth is kept only for frames whose items need the test.
    glClear(cover.depthTested ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT);
    if (shows) drawScene(frame, shown, cover);
    checks_.afterFrame(++frames_);
  }

 private:
  // Everything is opaque, so each pixel is shaded about once: the items behind everything first, untested
  // and only where the normal layer leaves them showing; then the normal items over them, with the depth
  // test only where they reach one another; then those over everything.
  void drawScene(const Frame& frame, const geometry::PixelRect& shown, const LayerCover& cover) {
    // GL counts y up from the drawable's bottom.
    const int left = shown.x;
    const int bottom = frame.fit.drawable.height - (shown.y + shown.height);
    glViewport(left, bottom, shown.width, shown.height);

    const auto behind = [](std::size_t, const DrawItem& item) { return item.layer == Layer::Behind; };
    if (cover.showing.size() == 1 &&
        cover.showing.front() == geometry::PixelRect{0, 0, shown.width, shown.height}) {
      drawItems(frame, behind);
    } else {
      glEnable(GL_SCISSOR_TEST);
      for (const geometry::PixelRect& part : cover.showing) {
        glScissor(left + part.x, bottom + part.y, part.width, part.height);
        drawItems(frame, behind);
      }
      glDisable(GL_SCISSOR_TEST);
    }
    drawItems(frame, [&](std::size_t i, const DrawItem& item) {
      return item.layer == Layer::Normal && cover.alone[i];
    });
    if (cover.depthTested) {
      glEnable(GL_DEPTH_TEST);
      drawItems(frame, [&](std::size_t i, const DrawItem& item) {
        return item.layer == Layer::Normal && !cover.alone[i];
      });
      glDisable(GL_DEPTH_TEST);
    }
    drawItems(frame, [](std::size_t, const DrawItem& item) { return item.layer == Layer::Over; });
  }

  // Into the bound texture. The top row goes first, so v = 0 is the picture's top.
  void upload(int level, const Picture& picture) {
    glTexImage2D(GL_TEXTURE_2D, level, static_cast<GLint>(form_.internalFormat), picture.width,
                 picture.height, 0, form_.format, form_.type,
                 uploadable(picture.pixels.data(), picture.pixels.size()));
  }

  // The pixels in the upload form's bytes: the words themselves, or red and blue swapped into a buffer kept
  // for the next upload (the strip goes up every frame).
  const void* uploadable(const std::uint32_t* pixels, std::size_t count) {
    if (!form_.swapRedBlue) return pixels;
    rgbaBytes(pixels, count, swapped_);
    return swapped_.data();
  }

  // The attributes from the bound vertex buffer: once into the vertex array, or every frame without one.
  static void setAttributes() {
    const auto attribute = [](GLuint index, GLint size, std::size_t offset) {
      glEnableVertexAttribArray(index);
      // GL takes an offset into the bound buffer in the shape of a pointer.
      glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<void*>(offset));  // NOLINT(performance-no-int-to-ptr)
    };
    attribute(0, 3, offsetof(Vertex, position));
    attribute(1, 3, offsetof(Vertex, normal));
    attribute(2, 2, offsetof(Vertex, uv));
  }

  // The draw's filter: trilinear where the frame asks for it and the texture has mipmaps.
  void chooseFilter(GLuint texture, bool useMipmaps) {
    TextureState& state = states_[texture];
    const bool trilinear = useMipmaps && state.mipmaps;
    if (features_.samplerObjects) {
      const GLuint sampler = trilinear ? trilinear_ : bilinear_;
      if (sampler != sampler_) {
        glBindSampler(0, sampler);
        sampler_ = sampler;
      }
      return;
    }
    const GLint filter = trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
    if (filter != state.minFilter) {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
      state.minFilter = filter;
    }
  }

  // The program keeps its uniforms from draw to draw and frame to frame, and nothing else uses it: a value
  // goes to GL only when it differs from the last one sent. Cards lying alike share all but their matrix.
  void setUniforms(const DrawItem& item) {
    if (!sent_ || item.uvTransform != sentUv_) {
      glUniformMatrix3fv(uv_, 1, GL_FALSE, glm::value_ptr(item.uvTransform));
      sentUv_ = item.uvTransform;
    }
    if (!sent_ || item.towardCamera != sentTowardCamera_) {
      glUniform3fv(towardCamera_, 1, glm::value_ptr(item.towardCamera));
      sentTowardCamera_ = item.towardCamera;
    }
    if (!sent_ || item.towardLight != sentTowardLight_) {
      glUniform3fv(towardLight_, 1, glm::value_ptr(item.towardLight));
      sentTowardLight_ = item.towardLight;
    }
    sent_ = true;
  }

  void bind(GLuint id) {
    if (id == bound_) return;
    glBindTexture(GL_TEXTURE_2D, id);
    bound_ = id;
  }

  // The frame's items the filter picks, in the frame's order.
  template <typename Picks>
  void drawItems(const Frame& frame, const Picks& picks) {
    for (std::size_t i = 0; i < frame.items.size(); ++i) {
      const DrawItem& item = frame.items[i];
      if (!picks(i, item)) continue;
      const GLuint texture = item.texture ? item.texture : white_;
      bind(texture);
      chooseFilter(texture, item.useMipmaps);
      glUniformMatrix4fv(clipFromModel_, 1, GL_FALSE, glm::value_ptr(item.clipFromModel));
      setUniforms(item);
      if (item.mesh == Mesh::Cube) {
        glDrawArrays(GL_TRIANGLES, 0, cubeCount_);
      } else {
        glDrawArrays(GL_TRIANGLES, cubeCount_, quadCount_);
      }
    }
  }

  GlChecks checks_;  // first, so it is made before any other GL work and outlives it
  GlFeatures features_;
  UploadForm form_;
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
  bool sent_ = false;
  glm::mat3 sentUv_{1.0f};
  glm::vec3 sentTowardCamera_{0.0f};
  glm::vec3 sentTowardLight_{0.0f};
  std::vector<GLuint> textures_;
  std::unordered_map<GLuint, TextureState> states_;
  std::vector<std::uint8_t> swapped_;
};

}  // namespace

std::unique_ptr<Renderer> makeGlRenderer(const GlTarget& target, const GlContextFacts& facts) {
  const GlFeatures features = glFeaturesFor(facts, target);
  return std::make_unique<GlRenderer>(facts, features, gameShaders(features.dialect));
}

std::unique_ptr<Renderer> makeGlRendererFrom(const GlTarget& target, const GlContextFacts& facts,
                                             const ShaderSources& shaders) {
  return std::make_unique<GlRenderer>(facts, glFeaturesFor(facts, target), shaders);
}

}  // namespace engine
