// The camera hanging above the table, its pivot and light, and the wheel zoom.
#pragma once

#include "game/game_state.h"

void createCameraRig(Game& g);
void zoomWithWheel(Game& g);
