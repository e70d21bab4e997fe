// The platform's picture decoding handed to the engine, as the program does it.
#pragma once

#include <string>

#include "engine/engine.h"

namespace test_support {

bool decodeForEngine(const std::string& path, engine::Picture& out);

}  // namespace test_support
