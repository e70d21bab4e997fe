// The SDL backend's key table across a keyboard layout switch, headless: SDL's message queue without a
// window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/input.h"
#include "platform_sdl/sdl_backend.h"

namespace {

using KeyMap = std::array<int, platform::kKeyCount>;

TEST(SdlKeyTable, ALayoutSwitchAppliesToTheKeysSampledWithItsMessage) {
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
  {
    // K reads SDL's K key in the first layout and its L key in the second; L is held throughout.
    KeyMap first{};
    KeyMap second{};
    first[platform::kKeyK] = SDL_SCANCODE_K;
    second[platform::kKeyK] = SDL_SCANCODE_L;
    const KeyMap* layout = &first;
    int tablesMade = 0;
    auto backend = platform::makeSdlBackend("cimerpar", {}, {}, [&] {
      ++tablesMade;
      return *layout;
    });
    // With no keyboard, the key is held in SDL's own state, where a video driver would hold it.
    const_cast<Uint8*>(SDL_GetKeyboardState(nullptr))[SDL_SCANCODE_L] = 1;
    // The backend's part of a frame, in the frame flip's order.
    std::array<bool, platform::kKeyCount> keys{};
    auto frame = [&] {
      backend->pumpEvents();
      backend->sampleKeys(keys);
      std::vector<platform::InputEvent> messages;
      backend->pollEvents(messages);
    };

    frame();
    EXPECT_FALSE(keys[platform::kKeyK]) << "the first layout's K is up";

    // The switch comes as SDL queues it, among the next frame's messages.
    layout = &second;
    SDL_Event switched{};
    switched.type = SDL_KEYMAPCHANGED;
    ASSERT_EQ(SDL_PushEvent(&switched), 1);
    frame();
    EXPECT_TRUE(keys[platform::kKeyK]) << "read through the new table in the switch's own frame";

    frame();
    EXPECT_TRUE(keys[platform::kKeyK]);
    EXPECT_EQ(tablesMade, 2) << "one table at the start, one for the switch";
    const_cast<Uint8*>(SDL_GetKeyboardState(nullptr))[SDL_SCANCODE_L] = 0;
  }
  SDL_Quit();
}

}  // namespace

namespace {

// The keys by their places: under any layout the arrows, Home, End, both Enters and Space, with the key
// repeat's flag; letters and the rest are no navigation key.
TEST(SdlNavKeys, KeyDownMessagesByPlaceBecomePressesWithTheirRepeat) {
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
  {
    using platform::NavKey;
    auto backend = platform::makeSdlBackend("cimerpar");
    const struct {
      SDL_Scancode key;
      bool repeat;
    } sent[] = {{SDL_SCANCODE_UP, false},     {SDL_SCANCODE_DOWN, false},    {SDL_SCANCODE_LEFT, true},
                {SDL_SCANCODE_RIGHT, false},  {SDL_SCANCODE_HOME, false},    {SDL_SCANCODE_END, false},
                {SDL_SCANCODE_RETURN, false}, {SDL_SCANCODE_KP_ENTER, true}, {SDL_SCANCODE_SPACE, false},
                {SDL_SCANCODE_K, false},      {SDL_SCANCODE_TAB, false},     {SDL_SCANCODE_KP_8, false}};
    for (const auto& [key, repeat] : sent) {
      SDL_Event down{};
      down.type = SDL_KEYDOWN;
      down.key.keysym.scancode = key;
      // What the layout makes the key type does not count.
      down.key.keysym.sym = SDLK_a;
      down.key.repeat = repeat ? 1 : 0;
      ASSERT_EQ(SDL_PushEvent(&down), 1);
      SDL_Event up = down;
      up.type = SDL_KEYUP;
      ASSERT_EQ(SDL_PushEvent(&up), 1);
    }
    backend->pumpEvents();
    std::vector<platform::InputEvent> messages;
    backend->pollEvents(messages);
    std::vector<platform::NavPress> presses;
    for (const platform::InputEvent& message : messages) {
      if (message.kind == platform::InputEvent::Kind::NavPress) presses.push_back(message.nav);
    }
    EXPECT_EQ(presses, (std::vector<platform::NavPress>{{NavKey::Up, false},
                                                        {NavKey::Down, false},
                                                        {NavKey::Left, true},
                                                        {NavKey::Right, false},
                                                        {NavKey::Home, false},
                                                        {NavKey::End, false},
                                                        {NavKey::Activate, false},
                                                        {NavKey::Activate, true},
                                                        {NavKey::Activate, false}}));
  }
  SDL_Quit();
}

}  // namespace
