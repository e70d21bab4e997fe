// One clickable button: its cube and the name the screens act on.
#pragma once

#include <string>

#include "engine/engine.h"

struct MenuButton {
  engine::Handle entity = 0;
  std::string name;
};
