// How many card animation steps a frame runs, from the clock.
#pragma once

#include "game/animation_steps.h"

// The steps due since the last frame, at most kMostStepsPerFrame; every due step counts as taken, so
// steps a frame does not run are dropped, never piled up.
int takeDueSteps(AnimationSteps& steps, double now);
