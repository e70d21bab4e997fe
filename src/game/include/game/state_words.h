// The word of every turn state, face state and button name, for tests and messages.
#pragma once

#include <string_view>

#include "game/card.h"
#include "game/menu_button.h"

// No default in these switches: a state added without its word does not compile quietly.
constexpr std::string_view wordOf(TurnState state) {
  switch (state) {
    case TurnState::Idle:
      return "semmit";
    case TurnState::Turning:
      return "elfordul";
    case TurnState::Waiting:
      return "varakozik";
    case TurnState::Vanishing:
      return "eltunik";
  }
  return "?";
}

constexpr std::string_view wordOf(FaceState state) {
  switch (state) {
    case FaceState::Hidden:
      return "rejtve";
    case FaceState::Revealed:
      return "felfedve";
  }
  return "?";
}

constexpr std::string_view wordOf(ButtonName name) {
  switch (name) {
    case ButtonName::Start:
      return "jatkezdgomb";
    case ButtonName::Settings:
      return "beallitgomb";
    case ButtonName::Exit:
      return "kilepesgomb";
    case ButtonName::Back:
      return "visszagomb";
    case ButtonName::Backdrop:
      return "kepernyohtgomb";
    case ButtonName::CardBack:
      return "laphtgomb";
    case ButtonName::NewGamePanel:
      return "ujjatekkerdes";
    case ButtonName::NewGameYes:
      return "ujjatekigengomb";
    case ButtonName::NewGameNo:
      return "ujjateknemgomb";
    case ButtonName::LeavePanel:
      return "kilepeskerdes";
    case ButtonName::LeaveYes:
      return "kilepigengomb";
    case ButtonName::LeaveNo:
      return "kilepnemgomb";
  }
  return "?";
}
