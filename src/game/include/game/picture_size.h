// The game's picture: what it draws and every pointer reading are in its pixels, however large it shows.
#pragma once

inline constexpr int kPictureWidth = 1024;
inline constexpr int kPictureHeight = 768;
