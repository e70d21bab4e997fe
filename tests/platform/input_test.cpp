// The window's input rules and the frame flip, driven through the headless backend.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "driven_platform.h"
#include "platform/platform.h"
#include "test_input/headless_backend.h"

namespace {

using namespace driven_platform;

// Drives the platform with queued messages and reads back the pointer, buttons, wheel and keys it
// settles on. A test hands messages to the backend, a flip takes them in, and only then do the
// getters show the result. Within one flip the keys are sampled before the messages apply, so a
// focus change governs sampling from the next flip on. Tests that need the order of backend calls
// or a refused window build their own backend instead of using this fixture.
class InputTest : public DrivenPlatform {
 protected:
  // A fatal failure here makes gtest skip the test body, so no test runs against a screen that did
  // not open.
  void SetUp() override { ASSERT_EQ(platform.openScreen(1024, 768, 32, 1, 3, 0), 0); }
};

TEST_F(InputTest, MouseReadsMinusOneWithoutFocusOrOutsideAndKeptValuesReturn) {
  deliver({move(100, 200), wheel(1), button(Kind::ButtonDown, 1)});
  EXPECT_EQ(mouse(), kOutside) << "no focus yet";

  // The wheel reads 3 because the step sent before the focus was counted although the mouse read
  // as outside: 1 + 2.
  deliver({message(Kind::FocusGained), move(100, 200), wheel(1), wheel(1), button(Kind::ButtonDown, 1)});
  EXPECT_EQ(mouse(), (Mouse{100, 200, 3, 2}));

  deliver({message(Kind::PointerLeave)});
  EXPECT_EQ(mouse(), kOutside) << "left the window, coordinates still inside";
  // The step still counts while the pointer is away, which is why the wheel reads 4 once a move
  // brings it back.
  deliver({wheel(1)});
  EXPECT_EQ(mouse(), kOutside) << "a later message must not bring the pointer back in";
  deliver({move(5, 6)});
  EXPECT_EQ(mouse(), (Mouse{5, 6, 4, 2})) << "back inside: the wheel as it was, counted on";

  // One step past each edge with the other coordinate valid, so each bound is tested alone.
  // 1023,767 below is the last pixel inside.
  for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {1024, 0}, {0, 768}}) {
    deliver({move(x, y)});
    EXPECT_EQ(mouse(), kOutside) << x << "," << y;
  }
  deliver({move(1023, 767)});
  EXPECT_EQ(mouse(), (Mouse{1023, 767, 4, 2}));
}

TEST_F(InputTest, ReadingIsPureAndStateChangesOnlyAtTheFlip) {
  deliver({message(Kind::FocusGained), move(10, 10)});
  // Fills the queue directly because deliver() would flip at once, and the point is what a read
  // shows before the flip.
  backend.queued = {wheel(1), button(Kind::ButtonDown, 0)};
  EXPECT_EQ(mouse(), (Mouse{10, 10, 0, 0})) << "queued messages wait for the next flip";
  EXPECT_EQ(mouse(), mouse());
  const int swapsBefore = backend.swaps;
  platform.flipFrame();
  EXPECT_EQ(backend.swaps, swapsBefore + 1);
  EXPECT_EQ(mouse(), (Mouse{10, 10, 1, 1}));
}

TEST_F(InputTest, WheelCountsNotificationsNotTheirSizeAndIsNeverReset) {
  // Three steps up and one down leave 2. The +3 and -5 that follow count as +1 and -1, so the sum
  // stays 2.
  deliver({message(Kind::FocusGained), move(1, 1), wheel(1), wheel(1), wheel(1), wheel(-1)});
  EXPECT_EQ(mouse().wheel, 2);
  deliver({wheel(3), wheel(-5)});
  EXPECT_EQ(mouse().wheel, 2) << "one step per notification, whatever its size";
  deliver({message(Kind::FocusLost), message(Kind::FocusGained), move(1, 1)});
  EXPECT_EQ(mouse().wheel, 2);
}

TEST_F(InputTest, ButtonsFollowTheirBits) {
  deliver({message(Kind::FocusGained), move(1, 1)});
  for (int bit = 0; bit < 5; ++bit) deliver({button(Kind::ButtonDown, bit)});
  EXPECT_EQ(mouse().buttons, 0b11111);
  deliver({button(Kind::ButtonUp, 1), button(Kind::ButtonUp, 3)});
  EXPECT_EQ(mouse().buttons, 0b10101);
  // Bits just below and above 0 to 4, and one wider than a 32-bit int, must leave the mask as it
  // was.
  deliver({button(Kind::ButtonDown, -1), button(Kind::ButtonDown, 5), button(Kind::ButtonDown, 40)});
  EXPECT_EQ(mouse().buttons, 0b10101) << "bits outside the five buttons are ignored";
}

TEST_F(InputTest, AClickQuickerThanAFrameIsSeenDownForOneFrame) {
  deliver({message(Kind::FocusGained), move(1, 1)});
  // Only button 0's release waits for the next frame. The press of button 2 queued behind it
  // applies at once, so holding back is per button: 0b101 now, 0b100 after the next flip.
  deliver({button(Kind::ButtonDown, 0), button(Kind::ButtonUp, 0), button(Kind::ButtonDown, 2)});
  EXPECT_EQ(mouse().buttons, 0b101);
  deliver({});
  EXPECT_EQ(mouse().buttons, 0b100);

  // Two quick clicks in one frame: down, then up, then down, then up over the next frames.
  deliver({button(Kind::ButtonDown, 0), button(Kind::ButtonUp, 0), button(Kind::ButtonDown, 0),
           button(Kind::ButtonUp, 0)});
  // Button 2 is still down from above, so these checks mask out bit 0. The four changes take four
  // frames, one each: 1, 0, 1, 0.
  EXPECT_EQ(mouse().buttons & 1, 1);
  deliver({});
  EXPECT_EQ(mouse().buttons & 1, 0);
  deliver({});
  EXPECT_EQ(mouse().buttons & 1, 1);
  deliver({});
  EXPECT_EQ(mouse().buttons & 1, 0);

  // A release of a press from an earlier frame is not held back; a focus loss drops what waits.
  deliver({button(Kind::ButtonDown, 0)});
  deliver({button(Kind::ButtonUp, 0)});
  EXPECT_EQ(mouse().buttons & 1, 0);
  deliver({button(Kind::ButtonDown, 0), button(Kind::ButtonUp, 0), message(Kind::FocusLost),
           message(Kind::FocusGained), move(1, 1)});
  EXPECT_EQ(mouse().buttons, 0);
  // One more flip, since a held-back release or press that outlived the focus loss would only
  // surface in a later frame.
  deliver({});
  EXPECT_EQ(mouse().buttons, 0);
}

TEST_F(InputTest, FocusLossClearsKeysAndButtonsUntilPressedAgain) {
  backend.held[platform::kKeyK] = true;
  deliver({message(Kind::FocusGained), move(1, 1), button(Kind::ButtonDown, 0), button(Kind::ButtonDown, 2)});
  // The flip that brings the focus sampled no keys, as sampling comes before the messages. This
  // second one reads the held key.
  deliver({});
  EXPECT_TRUE(platform.keyDown(platform::kKeyK));
  EXPECT_EQ(mouse().buttons, 0b101);

  deliver({message(Kind::FocusLost)});
  EXPECT_FALSE(platform.keyDown(platform::kKeyK)) << "cleared, and not sampled without focus";
  // Read from the raw input state, because mouse() gives -1 for the buttons without focus and
  // would hide whether they were cleared.
  EXPECT_EQ(platform.input().buttons, 0);

  deliver({message(Kind::FocusGained), move(1, 1)});
  EXPECT_EQ(mouse().buttons, 0) << "the release happened elsewhere; no new press yet";
  EXPECT_FALSE(platform.keyDown(platform::kKeyK)) << "up until the next flip samples the keyboard";
  // This flip starts with the focus already held, so it samples the keyboard again and finds K,
  // while button 0 stays up for want of a new press.
  deliver({button(Kind::ButtonDown, 2)});
  EXPECT_EQ(mouse().buttons, 0b100);
  EXPECT_TRUE(platform.keyDown(platform::kKeyK)) << "the key is really still held";
}

TEST(FlipFrame, SwapsPumpsSamplesTheKeysThenAppliesTheMessages) {
  // Logs the order of the backend calls. The key and message overrides also forward to the base
  // class, so that held keys and queued messages still reach the platform.
  struct Recorder : test_input::HeadlessBackend {
    std::vector<std::string> calls;
    void swapBuffers() override { calls.push_back("swap"); }
    void waitForMessages(int milliseconds) override {
      calls.push_back("wait " + std::to_string(milliseconds));
    }
    void pumpEvents() override { calls.push_back("pump"); }
    void sampleKeys(std::array<bool, platform::kKeyCount>& keys) override {
      calls.push_back("sample");
      HeadlessBackend::sampleKeys(keys);
    }
    void pollEvents(std::vector<InputEvent>& out) override {
      calls.push_back("poll");
      HeadlessBackend::pollEvents(out);
    }
  };
  Recorder backend;
  platform::Platform platform(backend);
  ASSERT_EQ(platform.openScreen(1024, 768, 32, 1, 3, 0), 0);
  platform.flipFrame();
  EXPECT_EQ(backend.calls, (std::vector<std::string>{"swap", "pump", "poll"})) << "no focus, no sampling";
  backend.calls.clear();
  // The focus arrives in the first flip's messages, after the point where keys would be sampled,
  // so "sample" appears only in the second flip.
  backend.queued = {message(Kind::FocusGained)};
  platform.flipFrame();
  platform.flipFrame();
  EXPECT_EQ(backend.calls,
            (std::vector<std::string>{"swap", "pump", "poll", "swap", "pump", "sample", "poll"}));
  // Focus lost in a frame's messages: the keys sampled before them are cleared with the rest.
  backend.held[platform::kKeyI] = true;
  backend.queued = {message(Kind::FocusLost)};
  platform.flipFrame();
  EXPECT_FALSE(platform.keyDown(platform::kKeyI));

  // Minimised or hidden: a short wait for messages after the swap; the keys are still sampled once, and the
  // messages applied after them, with the clock going on.
  backend.queued = {message(Kind::FocusGained), move(10, 10)};
  platform.flipFrame();
  backend.calls.clear();
  backend.hidden = true;
  backend.queued = {wheel(1)};
  const double before = platform.clockSeconds();
  // The headless clock moves only when told to, so the 50 ms the wait would take are added by
  // hand.
  backend.advanceClock(0.05);
  platform.flipFrame();
  EXPECT_EQ(backend.calls, (std::vector<std::string>{"swap", "wait 50", "pump", "sample", "poll"}));
  EXPECT_GT(platform.clockSeconds(), before);
  EXPECT_EQ(platform.input().wheel, 1);
  backend.hidden = false;
  backend.calls.clear();
  platform.flipFrame();
  EXPECT_EQ(backend.calls, (std::vector<std::string>{"swap", "pump", "sample", "poll"})) << "shown again";
}

TEST_F(InputTest, AHeldBackPressKeepsTheBorderVerdictOfWhereItHappened) {
  // The picture keeps its 1024x768 size, and the spare 200 columns split into 100 on each side.
  // Drawable x 50 is therefore in the left band and x 600 is picture column 500.
  backend.drawable = {1224, 768};  // the picture at x 100 to 1123, a black band either side
  deliver({message(Kind::FocusGained), move(600, 300)});
  // Down over the picture, up, into the band, down, back onto the picture: all within one frame.
  deliver({button(Kind::ButtonDown, 0), button(Kind::ButtonUp, 0), move(50, 300), button(Kind::ButtonDown, 0),
           move(600, 300)});
  EXPECT_EQ(mouse().buttons, 1);
  // Frame by frame: the first press shows, then its release, then the second press comes due and
  // is judged by x 50, where it was made.
  deliver({});
  EXPECT_EQ(mouse().buttons, 0);
  deliver({});
  EXPECT_EQ(mouse().buttons, 0) << "the press in the band is dropped, though the pointer is over the picture";

  // The other way round: a press over the picture still counts when the pointer is in the band by then.
  deliver(
      {button(Kind::ButtonDown, 0), button(Kind::ButtonUp, 0), button(Kind::ButtonDown, 0), move(50, 300)});
  deliver({});
  deliver({});
  // The pointer is in the band, so mouse() would read as outside; the raw state shows that the
  // button is down.
  EXPECT_EQ(platform.input().buttons, 1);
  deliver({move(600, 300)});
  EXPECT_EQ(mouse().buttons, 1);
}

TEST_F(InputTest, FocusGainInTheSameFrameAsAPressKeepsOnlyLaterPresses) {
  // Button 0 goes down before the focus arrives and must not survive it, unlike a wheel step,
  // which is counted even then.
  deliver({button(Kind::ButtonDown, 0), message(Kind::FocusGained), move(1, 1), button(Kind::ButtonDown, 1)});
  EXPECT_EQ(mouse().buttons, 0b10) << "messages apply in order";
}

TEST_F(InputTest, KeyDownIsAPureQueryInsideTheTable) {
  backend.held.fill(true);
  platform.flipFrame();
  EXPECT_FALSE(platform.keyDown(platform::kKeyEscape)) << "not sampled without focus";
  deliver({message(Kind::FocusGained)});
  // A second flip is needed because the first samples before it learns of the focus.
  platform.flipFrame();
  // 0 and 127 are the ends of the accepted range. The codes just outside, -1 and 128, must answer
  // false instead of indexing past the table.
  for (int code : {0, platform::kKeyEscape, platform::kKeyI, 127}) {
    EXPECT_TRUE(platform.keyDown(code)) << code;
    EXPECT_TRUE(platform.keyDown(code)) << "asked twice: " << code;
  }
  for (int code : {-1, 128, 1000}) EXPECT_FALSE(platform.keyDown(code)) << code;
  backend.held[platform::kKeyN] = false;
  EXPECT_TRUE(platform.keyDown(platform::kKeyN)) << "the table changes only at the flip";
  platform.flipFrame();
  EXPECT_FALSE(platform.keyDown(platform::kKeyN));
}

TEST(InputBeforeWindow, KeysReadZeroBeforeTheScreenOpens) {
  test_input::HeadlessBackend backend;
  platform::Platform platform(backend);
  // Sets the keys behind the platform's back, so a false answer can only come from the check for
  // an open screen and not from an empty table.
  platform.input().keys.fill(true);
  EXPECT_FALSE(platform.keyDown(platform::kKeyEscape));
}

TEST(OpenScreen, PassesFlagsToTheBackendAndReportsItsAnswer) {
  struct Recorder : test_input::HeadlessBackend {
    int answer = 0;
    int width = 0, height = 0;
    bool fullScreen = false, openGL = false;
    int openWindow(int w, int h, bool full, bool gl) override {
      width = w, height = h, fullScreen = full, openGL = gl;
      return answer;
    }
  };
  // Bit 0 of the flags asks for full screen and bit 1 for OpenGL; the four rows cover each
  // combination.
  for (const auto& [flags, full, gl] :
       {std::tuple{3, true, true}, {2, false, true}, {1, true, false}, {0, false, false}}) {
    Recorder backend;
    platform::Platform platform(backend);
    EXPECT_EQ(platform.openScreen(1024, 768, 32, 1, flags, 0), 0);
    EXPECT_EQ((std::tuple{backend.width, backend.height, backend.fullScreen, backend.openGL}),
              (std::tuple{1024, 768, full, gl}))
        << "flags " << flags;
  }
  // Each cause of failure comes back as it is, with its own one line for the player.
  std::set<std::string_view> lines;
  // The backend's answer must pass unchanged through openScreen and screenStatus. Collecting the
  // texts in a set shows that no two causes share a line, since duplicates would leave fewer than
  // 3.
  for (int cause : {platform::kNoDisplay, platform::kNoWindow, platform::kNoGlContext}) {
    Recorder refusing;
    refusing.answer = cause;
    platform::Platform platform(refusing);
    EXPECT_EQ(platform.screenStatus(), platform::kNoWindow) << "not opened yet";
    EXPECT_EQ(platform.openScreen(1024, 768, 32, 1, 3, 0), cause);
    EXPECT_EQ(platform.screenStatus(), cause);
    EXPECT_EQ(platform.createImage(8, 8), 0u) << "no window, no images";
    const std::string_view line = platform::screenFailureText(cause);
    EXPECT_FALSE(line.empty());
    EXPECT_EQ(line.find('\n'), std::string_view::npos);
    lines.insert(line);
  }
  EXPECT_EQ(lines.size(), 3u);
  EXPECT_TRUE(platform::screenFailureText(platform::kScreenOpen).empty());
}

TEST(WindowLifetime, TheWindowClosesWithThePlatform) {
  struct Closing : test_input::HeadlessBackend {
    int closed = 0;
    void closeWindow() override { ++closed; }
  };
  // Declared outside the inner scope because the platform calls closeWindow from its destructor,
  // so the backend has to outlive it. The same counter then serves the platform that never opened
  // a window.
  Closing backend;
  {
    platform::Platform platform(backend);
    ASSERT_EQ(platform.openScreen(1024, 768, 32, 1, 3, 0), 0);
    EXPECT_EQ(backend.closed, 0);
  }
  EXPECT_EQ(backend.closed, 1);
  { platform::Platform neverOpened(backend); }
  EXPECT_EQ(backend.closed, 1) << "a window never opened is not closed";
}

TEST(ClockSeconds, IsTheBackendClock) {
  test_input::HeadlessBackend backend;
  platform::Platform platform(backend);
  // A quarter has an exact binary form, so the comparison can be for equality without a rounding
  // margin.
  backend.ticks = test_input::HeadlessBackend::ticksIn(12345.25);
  EXPECT_EQ(platform.clockSeconds(), 12345.25);
}

}  // namespace

TEST_F(InputTest, NavigationPressesComeInOrderForOneGatheringAndOnlyWithFocus) {
  using platform::NavKey;
  using platform::NavPress;
  deliver({navPress(NavKey::Down)});
  EXPECT_TRUE(platform.navPresses().empty()) << "no focus yet";

  // The focus comes and goes within one flip: the three presses between are kept and can still be
  // read after the loss, while Home, sent after it, is dropped.
  deliver({message(Kind::FocusGained), navPress(NavKey::Right), navPress(NavKey::Right, true),
           navPress(NavKey::Activate), message(Kind::FocusLost), navPress(NavKey::Home)});
  EXPECT_EQ(platform.navPresses(),
            (std::vector<NavPress>{{NavKey::Right, false}, {NavKey::Right, true}, {NavKey::Activate, false}}))
      << "in order, the repeat marked, none after the focus went";
  EXPECT_FALSE(platform.keyDown(28)) << "not in the key table";

  // A flip without presses empties the list, so a caller has to read it before the next flip or
  // lose the presses.
  deliver({message(Kind::FocusGained)});
  EXPECT_TRUE(platform.navPresses().empty()) << "each gathering brings its own";
}
