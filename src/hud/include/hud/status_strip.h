// The strip at the top right that shows tries, seconds and the way out of a game.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/game_state.h"

inline constexpr std::uint32_t kStripColour = 0xFF960A00;

// The fixed words (27 characters) and two numbers at their widest, "-2147483648".
using StripTextBuffer = std::array<char, 27 + 2 * 11>;
// Writes the strip's text into buffer, with no allocation; the view is valid while buffer is.
std::string_view stripText(std::int32_t tries, std::int32_t seconds, StripTextBuffer& buffer);

void createStatusStrip(Game& g);
void tickSeconds(Game& g);
void drawStatusStrip(Game& g);
