// Turning the live entities into the renderer's frame: matrices, shading directions, drawing order.
#include "frame_builder.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <optional>

#include "camera_view.h"
#include "rotation.h"
#include "world_space.h"

namespace engine {

namespace {

// The live entity of the kind with the lowest handle, or null.
const Entity* firstOfKind(const EntityStore& entities, EntityKind kind) {
  const Entity* first = nullptr;
  for (const Entity& entity : entities.slots()) {
    // Handle 0 marks an empty slot. Comparing handles instead of stopping at the first match makes
    // the result independent of the order of the slots.
    if (entity.handle != 0 && entity.kind == kind && (!first || entity.handle < first->handle))
      first = &entity;
  }
  return first;
}

// Agrees with the sort in buildFrame, where higher orders go first: order 3 lands in Behind, 0 in
// Normal, -1 in Over.
Layer layerOf(int order) {
  if (order > 0) return Layer::Behind;
  return order < 0 ? Layer::Over : Layer::Normal;
}

// A model point in pixels, or nothing when it is not in front of the camera.
std::optional<glm::vec2> pixelOf(const glm::mat4& clipFromModel, const glm::vec3& point,
                                 const geometry::PixelRect& viewport) {
  const glm::vec4 clip = clipFromModel * glm::vec4(point, 1.0f);
  // Dividing by a zero or negative w would give infinite or mirrored positions.
  if (clip.w <= 0.0f) return std::nullopt;
  // Measured from the viewport's centre, so an 800-pixel width spans -400 to 400. The caller uses
  // only distances between points, which a shift to the corner would not change.
  return glm::vec2(clip.x / clip.w * 0.5f * static_cast<float>(viewport.width),
                   clip.y / clip.w * 0.5f * static_cast<float>(viewport.height));
}

}  // namespace

// Reads the item's mesh, clipFromModel and towardCamera, so these must be set before the call.
float texelsPerPixel(const DrawItem& item, const geometry::PixelRect& viewport, float shownScale,
                     int textureWidth, int textureHeight) {
  const auto faces = meshFaces(item.mesh);
  const MeshFace* nearest = &faces.front();
  for (const MeshFace& face : faces) {
    // Both vectors are in the mesh's space. On a tie the earlier face stays.
    if (glm::dot(face.normal, item.towardCamera) > glm::dot(nearest->normal, item.towardCamera))
      nearest = &face;
  }
  const auto centre = pixelOf(item.clipFromModel, nearest->centre, viewport);
  const auto right = pixelOf(item.clipFromModel, nearest->centre + nearest->right, viewport);
  const auto up = pixelOf(item.clipFromModel, nearest->centre + nearest->up, viewport);
  // Infinity exceeds any limit, so a mipmapped texture then uses its mipmaps.
  if (!centre || !right || !up) return std::numeric_limits<float>::infinity();
  // right and up reach half across the face.
  const float across = 2.0f * shownScale * glm::distance(*centre, *right);
  const float down = 2.0f * shownScale * glm::distance(*centre, *up);
  // For example, 64 pixels from centre to right at a shownScale of 2 make 256 across; a 1024-wide
  // texture then gives 4 texels per pixel.
  return std::max(static_cast<float>(textureWidth) / across, static_cast<float>(textureHeight) / down);
}

// The product applies right to left: centre to origin, turn, then back. At 90 degrees (1, 0.5)
// becomes (0.5, 0), then (0, 0.5), then (0.5, 1).
glm::mat3 uvTurn(float degrees) {
  const glm::vec2 sc = sinCosDegrees(degrees);
  const glm::mat3 toCentre(glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(-0.5f, -0.5f, 1));
  const glm::mat3 turn(glm::vec3(sc.y, sc.x, 0), glm::vec3(-sc.x, sc.y, 0), glm::vec3(0, 0, 1));
  const glm::mat3 back(glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0.5f, 0.5f, 1));
  return back * turn * toCentre;
}

void buildFrame(const EntityStore& entities, const TextureStore& textures, const geometry::PictureFit& fit,
                Frame& frame) {
  frame.fit = fit;
  // Cleared before the early returns, so no items of the previous frame survive them.
  frame.items.clear();
  const Entity* camera = firstOfKind(entities, EntityKind::Camera);
  if (!camera) {
    frame.viewport = {};
    return;
  }
  frame.viewport = cameraViewport(*camera, fit.picture.width, fit.picture.height);
  if (frame.viewport.width <= 0 || frame.viewport.height <= 0) return;
  const float shownScale = fit.scale();

  const glm::mat4 cameraFrame = worldFrame(entities, *camera);
  const glm::mat4 clipFromWorld = cameraProjection(*camera, frame.viewport) * glm::inverse(cameraFrame);
  // The camera looks along its frame's third axis. One direction serves the whole scene, so
  // shading ignores where an entity stands.
  const glm::vec3 towardCamera = -glm::vec3(cameraFrame[2]);
  // Stays zero without a light, which makes the shader's lit term zero.
  glm::vec3 towardLight(0.0f);
  if (const Entity* light = firstOfKind(entities, EntityKind::Light)) {
    towardLight = -glm::vec3(worldFrame(entities, *light)[2]);
  }

  for (const Entity& entity : entities.slots()) {
    if (entity.handle == 0) continue;
    if (entity.kind != EntityKind::Cube && entity.kind != EntityKind::Sprite) continue;
    DrawItem item;
    item.entity = entity.handle;
    item.order = entity.order;
    item.mesh = entity.kind == EntityKind::Cube ? Mesh::Cube : Mesh::Quad;
    item.layer = layerOf(entity.order);
    const glm::mat4 frameOfMesh = meshFrame(entities, entity, cameraFrame);
    // Scale is applied here only, leaving frameOfMesh unscaled for the transpose below.
    item.clipFromModel = clipFromWorld * glm::scale(frameOfMesh, entity.scale);
    // The mesh's face normals lie along its axes, so scale leaves their directions: the rotation alone
    // turns them, and its transpose brings world directions into the mesh's space.
    const glm::mat3 modelFromWorld = glm::transpose(glm::mat3(frameOfMesh));
    item.towardCamera = modelFromWorld * towardCamera;
    item.towardLight = modelFromWorld * towardLight;
    if (const auto it = textures.records.find(entity.texture); it != textures.records.end()) {
      const TextureRecord& texture = it->second;
      item.texture = texture.rendererId;
      item.uvTransform = uvTurn(texture.rotation);
      // Testing mipmapped first spares other textures the projection work.
      item.useMipmaps = texture.mipmapped &&
                        texelsPerPixel(item, frame.viewport, shownScale, texture.width, texture.height) >
                            kMostTexelsPerPixelWithoutMipmaps;
    }
    frame.items.push_back(item);
  }
  // Within the Behind and Over layers later items paint over earlier ones, so lower orders end up
  // in front. std::sort is not stable, hence the handle as tie-breaker.
  std::sort(frame.items.begin(), frame.items.end(), [](const DrawItem& a, const DrawItem& b) {
    return a.order != b.order ? a.order > b.order : a.entity < b.entity;
  });
}

}  // namespace engine
