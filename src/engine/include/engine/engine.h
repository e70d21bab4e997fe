// Our small 3D engine: entities, cameras, sprites, textures, picking, and rendering through a renderer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "geometry/picture_fit.h"
#include "picture/picture.h"

namespace engine {

// Entity and texture handles. 0 is none; a handle is never reused within one Engine's life.
using Handle = std::uint32_t;

// A decoded picture: 0xAARRGGBB words, top row first, rows without gaps; the decoders give the same type.
using Picture = picture::Picture;

// Where pixel (x, y) lies in the pixels of a picture width wide; every argument is at least 0.
inline std::size_t pixelIndex(int x, int y, int width) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}
inline std::size_t pixelCount(int width, int height) { return pixelIndex(0, height, width); }

// Reads a picture file; false when it is missing, unreadable or refused. The program supplies it
// (picture::decodeFromFile), so the engine needs no decoder of its own.
using PictureDecoder = std::function<bool(const std::string& path, Picture& out)>;

// Largest picture side the engine accepts; larger ones get the placeholder.
inline constexpr int kMaxPictureSide = picture::kMaxPictureSide;

// LoadTexture's flag for a colour picture, the only kind the game loads.
inline constexpr int kTextureColour = 1;
// EntityPickMode's mode that picks by the entity's polygons, and its flag that the entity hides what lies
// behind it from a pick.
inline constexpr int kPickPolygon = 2;
inline constexpr int kPickObscures = 1;

class Renderer;

// Makes the renderer Graphics3D starts; the OpenGL one is engine::makeGlRenderer (engine_gl/gl_renderer.h).
using RendererFactory = std::function<std::unique_ptr<Renderer>()>;

// Thrown by a renderer factory or a renderer when drawing cannot start or go on; what() is one line
// saying why.
class RendererFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where the picture Graphics3D sizes shows in the drawable; asked at every RenderWorld, since a window may
// change size at any time.
using PictureFitSource = std::function<geometry::PictureFit()>;

// Thrown in strict mode by a call given a handle that names nothing it can act on (a freed entity, a camera
// call on a cube); what() names the call and the handle.
class HandleError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

struct EngineConfig {
  PictureDecoder decoder;        // may be empty: every load then gives the placeholder
  std::string pictureRoot;       // relative texture paths are resolved against it
  RendererFactory makeRenderer;  // empty: nothing is drawn (headless); else Graphics3D starts it
  PictureFitSource pictureFit;   // empty: the picture fills a drawable of its own size
  // Off, a call quietly ignores a dead or wrong-kind handle, as the game needs; on, it throws HandleError,
  // so tests see a stale handle in the game's logic.
  bool strict = false;
};

class Engine {
 public:
  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  void Graphics3D(int width, int height, int depth, int mode, int rate);

  Handle CreateCamera(Handle parent = 0);
  Handle CreatePivot(Handle parent = 0);
  Handle CreateLight(int type, Handle parent = 0);
  Handle CreateCube(Handle parent = 0);
  Handle CreateSprite(Handle parent = 0);

  void CameraRange(Handle camera, float nearDistance, float farDistance);
  void CameraViewport(Handle camera, int x, int y, int width, int height);

  // global 1 means world space for positions; angles and scale are always in the parent's space.
  void PositionEntity(Handle entity, float x, float y, float z, int global = 0);
  void MoveEntity(Handle entity, float x, float y, float z);
  void TurnEntity(Handle entity, float pitch, float yaw, float roll, int global = 0);
  void RotateEntity(Handle entity, float pitch, float yaw, float roll, int global = 0);
  // Leaves the angles as they are when the target stands where the entity stands.
  void PointEntity(Handle entity, Handle target, float roll = 0);
  void ScaleEntity(Handle entity, float x, float y, float z, int global = 0);
  void ScaleSprite(Handle sprite, float x, float y);

  float EntityX(Handle entity, int global = 0) const;
  float EntityY(Handle entity, int global = 0) const;
  float EntityZ(Handle entity, int global = 0) const;
  float EntityPitch(Handle entity, int global = 0) const;
  float EntityYaw(Handle entity, int global = 0) const;
  float EntityRoll(Handle entity, int global = 0) const;
  float EntityDistance(Handle a, Handle b) const;
  void EntityOrder(Handle entity, int order);

  Handle LoadTexture(const std::string& path, int flags);
  // The folder relative picture names are resolved against ("" is the working folder); the game's other
  // files of the picture set are read from it too.
  const std::string& pictureRoot() const;
  Handle CreateTexture(int width, int height, int flags, int frames);
  void RotateTexture(Handle texture, float angle);
  void EntityTexture(Handle entity, Handle texture, int frame = 0, int index = 0);
  void BufferToTex(Handle texture, const std::uint32_t* pixels, int frame);

  void EntityPickMode(Handle entity, int mode, int obscurer);
  Handle CameraPick(Handle camera, float x, float y);

  void FreeEntity(Handle entity);

  void UpdateWorld(float step = 1.0f);
  void RenderWorld();

  // Inspection, for tests and benchmarks.
  std::size_t liveEntityCount() const;
  std::size_t textureCount() const;
  bool entityExists(Handle entity) const;
  Handle entityTexture(Handle entity) const;
  float textureRotation(Handle texture) const;
  // The pictures LoadTexture has loaded, in order, each with the path as first passed; the log stays
  // the same size however often a cached picture is asked for again.
  const std::vector<std::string>& loadLog() const;
  std::size_t loadCallCount() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
