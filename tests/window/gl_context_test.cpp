// The SDL backend and the OpenGL renderer in this process, on a real context under an Xvfb of the test's own.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/engine.h"
#include "engine_gl/gl_renderer.h"
#include "harness/x_client.h"
#include "harness/xvfb_server.h"
#include "platform/platform.h"
#include "platform_sdl/sdl_backend.h"

namespace window_test {
namespace {

// Runs the SDL backend and the OpenGL renderer against a software-drawn window on a private X
// server, set up anew for each test. SetUp leaves the window's context current, and the tests
// build renderers on it or look the window up through it. Two tests give the renderer a bad shader
// or texture and read the failure it throws; the third pushes window events into SDL's queue and
// reads the focus after a flip.
class GlContext : public testing::Test {
 protected:
  void SetUp() override {
    xvfb_ = std::make_unique<XvfbServer>(1280, 1024);
    // Set before the backend exists, because SDL takes its display and driver from the
    // environment. The 1 replaces inherited values, so the window can't open on the desktop of
    // whoever runs the test.
    setenv("DISPLAY", xvfb_->display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    backend_ = platform::makeSdlBackend("cimerpar-gl-test");
    platform_ = std::make_unique<platform::Platform>(*backend_);
    ASSERT_EQ(platform_->openScreen(1024, 768, 32, 1, 2, 0), platform::kScreenOpen);
  }
  void TearDown() override {
    // Reverse order of SetUp: the platform was built on the backend, and the backend's window
    // needs the X server, so the server goes last.
    platform_.reset();
    backend_.reset();
    xvfb_.reset();
    for (const char* name : {"DISPLAY", "SDL_VIDEODRIVER", "LIBGL_ALWAYS_SOFTWARE"}) unsetenv(name);
  }

  // Flips until the window's own first messages (shown, entered, focus) have come through. With no window
  // manager nobody hands out focus or moves the pointer, so the test does both.
  void settle() {
    XClient x(xvfb_->display());
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    const Uint32 wanted = SDL_WINDOW_SHOWN | SDL_WINDOW_INPUT_FOCUS | SDL_WINDOW_MOUSE_FOCUS;
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
      platform_->flipFrame();
      // SDL's flags and the platform's own focus must agree, since the tests read the latter.
      if ((SDL_GetWindowFlags(window) & wanted) == wanted && platform_->input().focus) return;
      // A failed ASSERT returns only from this helper, so callers wrap it in
      // ASSERT_NO_FATAL_FAILURE to stop as well.
      ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30))
          << "the window's first messages never came; flags " << SDL_GetWindowFlags(window);
      if (const std::optional<Window> own = x.findWindow("cimerpar-gl-test")) {
        if (const std::optional<WindowPlace> p = x.place(*own)) {
          x.movePointer(p->x + p->width / 2, p->y + p->height / 2);
        }
        // Asked again on each pass until the focus is there.
        if (!x.hasFocus(*own)) x.focus(*own);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  std::unique_ptr<XvfbServer> xvfb_;
  std::unique_ptr<platform::Backend> backend_;
  std::unique_ptr<platform::Platform> platform_;
};

TEST_F(GlContext, ABrokenShaderIsOneLineNamingIt) {
  // Only the vertex shader is broken, by an undeclared name; the fragment shader is the game's
  // own, so the failure can name just one.
  const engine::ShaderSources broken{"#version 330 core\nvoid main() { gl_Position = nothing; }\n",
                                     engine::gameShaders(engine::ShaderDialect::Glsl330).fragment};
  try {
    engine::makeGlRendererFrom({}, engine::readGlContextFacts(), broken);
    FAIL() << "the renderer started";
  } catch (const engine::RendererFailure& failure) {
    const std::string line = failure.what();
    EXPECT_TRUE(line.starts_with("the game's vertex shader failed to build: ")) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  }
  // The game's own shaders build on the same context.
  EXPECT_NO_THROW(engine::makeGlRenderer({}, engine::readGlContextFacts()));
}

TEST_F(GlContext, WithTheChecksAnOpenGlErrorEndsTheFrameNamingIt) {
#ifndef CIMERPAR_GL_CHECKS
  GTEST_SKIP() << "built without CIMERPAR_GL_CHECKS";
#endif
  auto renderer = engine::makeGlRenderer({}, engine::readGlContextFacts());
  engine::Frame empty;
  empty.fit = geometry::fitPicture({1024, 768}, {1024, 768});
  EXPECT_NO_THROW(renderer->render(empty));
  const std::uint32_t pixel = 0xFF00FF00u;
  renderer->updateTexture(12345, 1, 1, &pixel);  // no such texture: binding it is an error
  try {
    renderer->render(empty);
    FAIL() << "the error went unnoticed";
  } catch (const engine::RendererFailure& failure) {
    const std::string line = failure.what();
    // Frame 2, because the clean render above was the first.
    EXPECT_TRUE(line.starts_with("OpenGL error in frame 2: ")) << line;
    // The debug context names the call, not just the code.
    EXPECT_NE(line.find("glBindTexture"), std::string::npos) << line;
  }
  EXPECT_NO_THROW(renderer->render(empty)) << "reported once";
}

TEST_F(GlContext, ARestoredWindowIsNotFocusedUntilItIsActive) {
  // Focus messages still on their way could otherwise land between the pushed events and change
  // the result.
  ASSERT_NO_FATAL_FAILURE(settle());
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  // The push only queues the event; the flip makes the platform take it in, so the focus can be
  // read straight after.
  const auto send = [&](SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(window);
    event.window.event = static_cast<Uint8>(id);
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    platform_->flipFrame();
  };
  send(SDL_WINDOWEVENT_FOCUS_LOST);
  ASSERT_FALSE(platform_->input().focus);
  send(SDL_WINDOWEVENT_RESTORED);
  EXPECT_FALSE(platform_->input().focus);
  send(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_TRUE(platform_->input().focus);
}

}  // namespace
}  // namespace window_test
