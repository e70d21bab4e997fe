// The navigation keys by their physical places.
#include "sdl_nav_keys.h"

namespace platform {

std::optional<NavKey> navKeyAt(SDL_Scancode key) {
  switch (key) {
    case SDL_SCANCODE_UP:
      return NavKey::Up;
    case SDL_SCANCODE_DOWN:
      return NavKey::Down;
    case SDL_SCANCODE_LEFT:
      return NavKey::Left;
    case SDL_SCANCODE_RIGHT:
      return NavKey::Right;
    case SDL_SCANCODE_HOME:
      return NavKey::Home;
    case SDL_SCANCODE_END:
      return NavKey::End;
    // Enter, the keypad's Enter and Space share one result, so callers cannot tell them apart.
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
    case SDL_SCANCODE_SPACE:
      return NavKey::Activate;
    // Every other key gives nullopt, the keypad's digits included, as their scancodes differ from
    // the arrows' whatever Num Lock says.
    default:
      return std::nullopt;
  }
}

}  // namespace platform
