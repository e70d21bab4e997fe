// The one place that decides which graphics path a window gets, for the game and its frame benchmark alike.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/renderer.h"
#include "engine_gl/gl_features.h"
#include "engine_gl/gl_program.h"
#include "platform_sdl/gl_paths.h"

namespace graphics {

// The path a window took, what the renderer is to make of its context, and the context's facts, read once.
struct ChosenPath {
  platform::GlRequest request;
  engine::GlTarget target;
  engine::GlContextFacts facts;
};

// Asked of each context the window makes, in the paths table's order, it takes the first whose context has
// what the renderer needs and on which the game's shaders build, and keeps what it took.
class PathChoice {
 public:
  // Changes a path's shaders before they are built: the tests' stand-in for a driver that refuses them.
  using ShaderHook = std::function<void(platform::GlPath, engine::ShaderSources&)>;

  // forced: that path alone, held to its version's core features.
  explicit PathChoice(std::optional<platform::GlPath> forced, ShaderHook hook = {});
  // The window's part: the paths to try and the judge of each context; it refers to this choice, which must
  // outlive the window.
  platform::GlChoice windowChoice(std::optional<int> swapInterval = {});

  // Empty until a window has taken a context.
  const std::optional<ChosenPath>& chosen() const { return chosen_; }
  // The renderer for the chosen path; only once one is chosen.
  std::unique_ptr<engine::Renderer> makeRenderer() const;

 private:
  // Why the current context cannot draw the game on `request`'s path, or empty once it is taken.
  std::string judge(const platform::GlRequest& request);

  std::optional<platform::GlPath> forced_;
  ShaderHook hook_;
  std::optional<ChosenPath> chosen_;
};

}  // namespace graphics
