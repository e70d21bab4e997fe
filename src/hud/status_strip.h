// The strip at the top right that shows tries, seconds and the way out of a game.
#pragma once

#include <string>

#include "shell/game_state.h"

inline constexpr std::uint32_t kStripColour = 0xFF960A00;

std::string stripText(std::int32_t tries, std::int32_t seconds);

void createStatusStrip(Game& g);
void tickSeconds(Game& g);
void drawStatusStrip(Game& g);
