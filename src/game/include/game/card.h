// One card on the table and the states its turning goes through.
#pragma once

#include <cstdint>

#include "engine/engine.h"

// A card's turn state; each comment is the state's word (game/state_words.h gives it).
enum class TurnState : std::uint8_t {
  Idle,       // "semmit"
  Turning,    // "elfordul"
  Waiting,    // "varakozik"
  Vanishing,  // "eltunik"
};

// A card's face state.
enum class FaceState : std::uint8_t {
  Hidden,    // "rejtve"
  Revealed,  // "felfedve"
};

// 255 in a byte-wide card position or pair id means none.
inline constexpr std::uint8_t kNone = 255;

// A card's cube is scaled by these: half its extent on each axis.
inline constexpr float kCardScaleX = 1.0f;
inline constexpr float kCardScaleY = 0.1f;
inline constexpr float kCardScaleZ = 1.0f;

struct Card {
  engine::Handle entity = 0;
  std::uint8_t pairId = 0;
  std::uint8_t faceSwapped = 0;
  TurnState turnState = TurnState::Idle;
  FaceState faceState = FaceState::Hidden;
  std::int32_t turnFrames = 0;
};
