// The game's 1024x768 picture inside a larger or smaller drawable: where the fit puts it, where a shot shows
// it, and the picture read back at 1024x768 so every look made for that size applies.
#pragma once

#include <optional>
#include <string>

#include "harness/image.h"

namespace window_test {

inline constexpr int kPictureWidth = 1024;
inline constexpr int kPictureHeight = 768;
inline constexpr Box kWholePicture{0, 0, kPictureWidth, kPictureHeight};

// Scaled by min(W/1024, H/768), rounded, centred with the spare halved and rounded down.
Box fittedPicture(int width, int height);

// The box in a shot of the whole drawable that holds all but its black edge rows and columns: a row or column
// at the edge counts as black while nearly all of it is (a compositor's pointer may sit there). Nothing when
// the shot is all black. The game's own screens have black edges too (about 10 pixels at the sides at scale
// 1), so this is the picture less those, not the fit itself.
std::optional<Box> litBox(const Image& shot);

// What is wrong with how a shot of the whole drawable frames the picture, when it should lie at `want`:
// anything lit outside `want` (in the bands), lit edges unlike on the left and right (so not centred) or
// wider than the game's own (so drawn smaller); nothing when all is well. Top and bottom are compared too
// when the screen's own black edges are alike there (the main menu's are, the table's are not).
std::optional<std::string> framingFault(const Image& shot, Box want, bool upDownAlike);

// Pixels inside `box` clearly brighter than their four neighbours: a picture drawn at the drawable's own
// pixels has many (the stars of the night sky); one drawn at half size and doubled by a compositor has none,
// as every pixel then has a neighbour of the same source pixel.
int singlePixelPeaks(const Image& shot, Box box);

// True when the boxes' edges lie within a pixel of each other.
bool nearlySame(Box a, Box b);

// A picture point's pixel in the drawable.
Point toDrawable(Box fit, Point picture);

// The drawable's pixels that `part` of the picture is read from, a pixel of margin included.
Box drawableBoxOf(Box fit, Box part);

// The picture at 1024x768 from a shot of the drawable: an exact copy at scale 1, else bilinear. Only `part`
// is read (the rest stays black).
Image toPicture(const Image& drawable, Box fit, Box part = kWholePicture);

}  // namespace window_test
