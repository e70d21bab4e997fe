// Launch to the first presented frame and peak resident memory of the real game, against two floors.
//
// Runs in an X display of 1024x768 (Xvfb), in rounds: the game, the bare-window floor, the one-picture floor.
// The probe preloaded into each reports its first swap and, when asked, its peak memory. The game is asked
// after 300 frames of the main menu, then started with a click and asked again after 300 board frames.
// --also runs another build of the game in the same rounds; --frames saves those three frames instead.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "picture_files/picture_file.h"
#include "shell/picture_root.h"
#include "shell/texture_catalogue.h"
#include "test_pictures/source_tree.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFramesPerStretch = 300;
// The main menu's start button and a point of the status strip, which only the board shows.
constexpr int kStartButtonX = 512;
constexpr int kStartButtonY = 254;
constexpr int kStripX = 990;
constexpr int kStripY = 40;

long long monotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000000000LL + now.tv_nsec;
}

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

pid_t liveChild = -1;  // the program under measurement, ended with the bench whatever happens

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "cimerpar_startup_bench: %s\n", what.c_str());
  if (liveChild > 0) kill(liveChild, SIGKILL);
  std::exit(1);
}

// One program under measurement, with the probe preloaded.
class Probed {
 public:
  explicit Probed(const std::vector<std::string>& command, const std::string& framePrefix = {}) {
    int report[2], order[2];
    if (pipe(report) != 0 || pipe(order) != 0) fail("no pipe");
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
      if (std::strncmp(*e, "LD_PRELOAD=", 11) != 0) env.emplace_back(*e);
    }
    env.push_back("LD_PRELOAD=" CIMERPAR_PROBE);
    env.push_back("CIMERPAR_PROBE_REPORT_FD=" + std::to_string(report[1]));
    env.push_back("CIMERPAR_PROBE_ORDER_FD=" + std::to_string(order[0]));
    if (!framePrefix.empty()) env.push_back("CIMERPAR_PROBE_FRAMES=" + framePrefix);
    std::vector<char*> envp, argv;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = command;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    launchedNs_ = monotonicNs();
    pid_ = fork();
    if (pid_ == 0) {
      close(report[0]);
      close(order[1]);
      execve(argv[0], argv.data(), envp.data());
      std::_Exit(127);
    }
    liveChild = pid_;
    close(report[1]);
    close(order[0]);
    report_ = report[0];
    order_ = order[1];
  }
  ~Probed() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    liveChild = -1;
    close(report_);
    close(order_);
  }
  Probed(const Probed&) = delete;
  Probed& operator=(const Probed&) = delete;

  // Seconds from the launch to the end of the first swap, and the processor time the program took until then.
  std::pair<double, double> firstFrameSeconds() {
    long long at = 0, cpu = 0;
    if (std::sscanf(nextLine().c_str(), "first %lld %lld", &at, &cpu) != 2) fail("no first frame reported");
    return {static_cast<double>(at - launchedNs_) * 1e-9, static_cast<double>(cpu) * 1e-9};
  }

  // Peak resident memory in MiB once `frames` more frames have been presented.
  double peakMiBAfter(int frames) {
    const std::string text = std::to_string(frames) + "\n";
    if (write(order_, text.data(), text.size()) < 0) fail("the program under measurement has gone");
    long peak = 0, resident = 0;
    if (std::sscanf(nextLine().c_str(), "memory %ld %ld", &peak, &resident) != 2) fail("no memory reported");
    return static_cast<double>(peak) / 1024.0;
  }

 private:
  std::string nextLine() {
    std::string line;
    for (;;) {
      pollfd p{report_, POLLIN, 0};
      if (poll(&p, 1, 60000) != 1) fail("the program under measurement said nothing for a minute");
      char c = 0;
      if (read(report_, &c, 1) != 1) fail("the program under measurement has ended");
      if (c == '\n') return line;
      line += c;
    }
  }

  pid_t pid_ = -1;
  long long launchedNs_ = 0;
  int report_ = -1;
  int order_ = -1;
};

// The bench's own X connection, to start a game as a player would.
class Player {
 public:
  Player() {
    display_ = XOpenDisplay(nullptr);
    if (display_ == nullptr) fail("no X display (DISPLAY)");
    const Screen* screen = DefaultScreenOfDisplay(display_);
    if (screen->width != 1024 || screen->height != 768) fail("the X screen must be 1024x768");
  }
  ~Player() { XCloseDisplay(display_); }
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // Focuses the game's full-screen window and clicks the start button until the board shows.
  void startGame() {
    const Window window = topWindow("cimerpar");
    const auto limit = Clock::now() + std::chrono::seconds(30);
    while (!boardShows(window)) {
      if (Clock::now() > limit) fail("the board did not show");
      XSetInputFocus(display_, window, RevertToParent, CurrentTime);
      XTestFakeMotionEvent(display_, DefaultScreen(display_), kStartButtonX, kStartButtonY, CurrentTime);
      XSync(display_, False);
      pause(300);  // SDL tells the game of the focus a while after it arrives
      XTestFakeButtonEvent(display_, 1, True, CurrentTime);
      XSync(display_, False);
      pause(150);
      XTestFakeButtonEvent(display_, 1, False, CurrentTime);
      XSync(display_, False);
      pause(300);
    }
  }

 private:
  Window topWindow(const std::string& title) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count);
    Window found = 0;
    for (unsigned i = 0; i < count; ++i) {
      char* name = nullptr;
      if (XFetchName(display_, children[i], &name) != 0 && name != nullptr) {
        if (title == name) found = children[i];
        XFree(name);
      }
    }
    if (children != nullptr) XFree(children);
    if (found == 0) fail("no window titled " + title);
    return found;
  }

  bool boardShows(Window window) {
    XImage* shot = XGetImage(display_, window, kStripX, kStripY, 1, 1, AllPlanes, ZPixmap);
    if (shot == nullptr) return false;
    const unsigned long p = XGetPixel(shot, 0, 0);
    XDestroyImage(shot);
    const unsigned long r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return r >= 110 && g <= 50 && b <= 40;  // the strip's red
  }

  Display* display_ = nullptr;
};

// The 72 pictures the game decodes before its first frame, in its order.
std::vector<std::string> startUpPictures() {
  std::vector<std::string> names;
  for (int n = 0; n < 64; ++n) names.push_back(faceTextureName(n));
  for (int n = 0; n < 4; ++n) names.push_back(backTextureName(n));
  for (int n = 0; n < 4; ++n) names.push_back(backdropTextureName(n));
  for (std::string& name : names) name = test_support::assetFile(name);
  return names;
}

double processSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Wall and processor seconds of decoding the 72 start-up pictures in this process.
std::pair<double, double> decodeSeconds() {
  const auto start = Clock::now();
  const double cpuStart = processSeconds();
  for (const std::string& path : startUpPictures()) {
    picture::Picture picture;
    if (!picture::decodePictureFile(path, engine::kMaxPictureSide, picture)) fail("cannot decode " + path);
  }
  return {std::chrono::duration<double>(Clock::now() - start).count(), processSeconds() - cpuStart};
}

// The pixel bytes of every picture the game may show, each once.
double allPictureMiB() {
  double bytes = 0;
  for (const std::string_view folder : pictureFolders()) {
    for (const auto& entry :
         std::filesystem::directory_iterator(test_support::assetsFolder() + "/" + std::string(folder))) {
      picture::Picture picture;
      if (picture::decodePictureFile(entry.path().string(), engine::kMaxPictureSide, picture))
        bytes += 4.0 * static_cast<double>(picture.pixels.size());
    }
  }
  return bytes / (1024.0 * 1024.0);
}

struct Figures {
  std::vector<double> firstFrame;
  std::vector<double> firstFrameCpu;
  std::vector<double> peakFirst;   // after 300 frames: the game's main menu
  std::vector<double> peakSecond;  // after 300 more: the game's board
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

std::string spread(const std::vector<double>& values, double scale, const char* format) {
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  char text[96];
  std::snprintf(text, sizeof text, format, median(values) * scale, *low * scale, *high * scale);
  return text;
}

void measureGame(const std::string& program, Player& player, Figures& out,
                 const std::string& framePrefix = {}) {
  Probed game({program}, framePrefix);
  const auto [wall, cpu] = game.firstFrameSeconds();
  out.firstFrame.push_back(wall);
  out.firstFrameCpu.push_back(cpu);
  out.peakFirst.push_back(game.peakMiBAfter(kFramesPerStretch));
  player.startGame();
  out.peakSecond.push_back(game.peakMiBAfter(kFramesPerStretch));
}

void measureFloor(const std::vector<std::string>& command, Figures& out) {
  Probed floor(command);
  const auto [wall, cpu] = floor.firstFrameSeconds();
  out.firstFrame.push_back(wall);
  out.firstFrameCpu.push_back(cpu);
  out.peakFirst.push_back(floor.peakMiBAfter(kFramesPerStretch));
  out.peakSecond.push_back(floor.peakMiBAfter(kFramesPerStretch));
}

void printRow(const char* name, const Figures& f) {
  std::printf("%-34s %s %s %s %s\n", name, spread(f.firstFrame, 1000.0, "%5.0f (%4.0f-%4.0f) ms").c_str(),
              spread(f.firstFrameCpu, 1000.0, "%4.0f (%4.0f-%4.0f) ms").c_str(),
              spread(f.peakFirst, 1.0, "%6.1f (%5.1f-%5.1f)").c_str(),
              spread(f.peakSecond, 1.0, "%6.1f (%5.1f-%5.1f)").c_str());
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 5;
  std::string framePrefix;
  std::vector<std::string> games{CIMERPAR_GAME};
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--rounds") == 0) {
      rounds = std::max(1, std::atoi(argv[i + 1]));
    } else if (std::strcmp(argv[i], "--frames") == 0) {
      framePrefix = argv[i + 1];
    } else if (std::strcmp(argv[i], "--also") == 0) {
      games.emplace_back(argv[i + 1]);
    } else {
      argc = 0;
    }
  }
  if (argc % 2 != 1) {
    std::fputs("usage: cimerpar_startup_bench [--rounds N] [--also OTHER_GAME_BUILD]... [--frames PREFIX]\n",
               stderr);
    return 2;
  }
  Player player;
  if (!framePrefix.empty()) {
    // Only saves the last named build's first frame, its 300th menu frame and its 300th board frame, for
    // comparing two builds pixel by pixel.
    Figures unused;
    measureGame(games.back(), player, unused, framePrefix);
    return 0;
  }
  decodeSeconds();  // warms the file cache
  std::vector<double> decoding, decodingCpu;
  std::vector<Figures> game(games.size());
  Figures bare, picture;
  for (int round = 0; round < rounds; ++round) {
    const auto [wall, cpu] = decodeSeconds();
    decoding.push_back(wall);
    decodingCpu.push_back(cpu);
    for (std::size_t g = 0; g < games.size(); ++g) measureGame(games[g], player, game[g]);
    measureFloor({CIMERPAR_FLOOR, "bare"}, bare);
    measureFloor({CIMERPAR_FLOOR, "picture", test_support::assetFile("vegyeskepek\\tejut.png")}, picture);
  }
  const double pictures = allPictureMiB();
  std::printf("median (lowest-highest) of %d interleaved rounds\n", rounds);
  std::printf("%-34s %-25s %-24s %-20s %-20s\n", "", "launch to first frame", "processor time until then",
              "peak MiB, 300 frames", "peak MiB, 300 more");
  printRow("the game (main menu, then board)", game[0]);
  for (std::size_t g = 1; g < games.size(); ++g) printRow(("  also " + games[g]).c_str(), game[g]);
  printRow("floor: bare window, clear + swap", bare);
  printRow("floor: one full-screen picture", picture);
  const double decode = median(decoding), decodeCpu = median(decodingCpu);
  std::printf("decoding the 72 start-up pictures  %5.0f ms, processor %.0f ms\n", decode * 1000.0,
              decodeCpu * 1000.0);
  std::printf("all 80 pictures' pixel bytes       %5.1f MiB\n", pictures);
  const Figures& ours = game[0];
  const auto verdict = [](double figure, double limit) { return figure <= limit ? "within" : "over"; };
  const double startLimit = median(bare.firstFrame) + 2.0 * decode;
  std::printf("start-up: game %.0f ms, bare floor + 2 x decoding %.0f ms: %s\n",
              median(ours.firstFrame) * 1000, startLimit * 1000,
              verdict(median(ours.firstFrame), startLimit));
  const double cpuLimit = median(bare.firstFrameCpu) + 2.0 * decodeCpu;
  std::printf("   in processor time: game %.0f ms, bare floor + 2 x decoding %.0f ms: %s\n",
              median(ours.firstFrameCpu) * 1000, cpuLimit * 1000,
              verdict(median(ours.firstFrameCpu), cpuLimit));
  const double memoryLimit = median(picture.peakSecond) + pictures;
  const double memory = std::max(median(ours.peakFirst), median(ours.peakSecond));
  std::printf("memory: game menu %.1f, board %.1f MiB; picture floor + pictures %.1f MiB: %s\n",
              median(ours.peakFirst), median(ours.peakSecond), memoryLimit, verdict(memory, memoryLimit));
}
