// The game's 64x64 icon as PNG bytes, built into the program so the window always has it.
#pragma once

#include <cstdint>
#include <span>

std::span<const std::uint8_t> windowIconPng();
