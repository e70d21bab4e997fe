// Judging each context the window makes against what the renderer needs, and keeping the first it takes.
#include "graphics/path_choice.h"

#include <utility>

#include "engine_gl/gl_renderer.h"

namespace graphics {

PathChoice::PathChoice(std::optional<platform::GlPath> forced, ShaderHook hook)
    : forced_(forced), hook_(std::move(hook)) {}

platform::GlChoice PathChoice::windowChoice(std::optional<int> swapInterval) {
  return {forced_, swapInterval, [this](const platform::GlRequest& request) { return judge(request); }};
}

std::string PathChoice::judge(const platform::GlRequest& request) {
  const engine::GlTarget target{platform::glVersionOf(request.path), forced_.has_value()};
  const engine::GlContextFacts facts = engine::readGlContextFacts();
  std::string shortfall = engine::glShortfall(facts, target);
  if (shortfall.empty()) {
    // A driver whose compiler refuses the game's shaders sends the chain on to the next path.
    engine::ShaderSources shaders = engine::gameShaders(engine::glFeaturesFor(facts, target).dialect);
    if (hook_) hook_(request.path, shaders);
    shortfall = engine::glProgramShortfall(shaders);
  }
  if (shortfall.empty()) chosen_ = ChosenPath{request, target, facts};
  return shortfall;
}

std::unique_ptr<engine::Renderer> PathChoice::makeRenderer() const {
  return engine::makeGlRenderer(chosen_->target, chosen_->facts);
}

}  // namespace graphics
