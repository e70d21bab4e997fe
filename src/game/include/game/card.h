// One card on the table and the state words its turning uses.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/engine.h"

// Turn states.
inline constexpr std::string_view kIdle = "semmit";
inline constexpr std::string_view kTurning = "elfordul";
inline constexpr std::string_view kWaiting = "varakozik";
inline constexpr std::string_view kVanishing = "eltunik";
// Face states.
inline constexpr std::string_view kHidden = "rejtve";
inline constexpr std::string_view kRevealed = "felfedve";

// 255 in a byte-wide card position or pair id means none.
inline constexpr std::uint8_t kNone = 255;

struct Card {
  engine::Handle entity = 0;
  std::uint8_t pairId = 0;
  std::uint8_t faceSwapped = 0;
  std::string turnState;
  std::string faceState;
  std::int32_t turnFrames = 0;
};
