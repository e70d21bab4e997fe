// The camera hanging above the table, its pivot and light, and the wheel zoom.
#pragma once

#include "shell/game_state.h"

void createCameraRig(Game& g);
void zoomWithWheel(Game& g);
