// The hand-over between the test and the game's frames: only one of them runs at a time.
#include "test_game/frame_stepper.h"

#include <stdexcept>
#include <utility>

namespace {

// Thrown where the frames are held, to unwind them when the test is over.
struct Stopped {};

}  // namespace

FrameStepper::~FrameStepper() {
  if (!thread_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  turned_.notify_all();
  thread_.join();
}

void FrameStepper::begin(std::function<void()> frames) {
  std::unique_lock lock(mutex_);
  if (thread_.joinable()) throw std::logic_error("the frames have begun already");
  thread_ = std::thread([this, frames = std::move(frames)] { run(frames); });
  handOver(lock);
  if (failure_) std::rethrow_exception(failure_);
}

void FrameStepper::step() {
  std::unique_lock lock(mutex_);
  if (!thread_.joinable()) throw std::logic_error("no frames to step: the game has not started");
  if (!ended_) handOver(lock);
  if (failure_) std::rethrow_exception(failure_);
  if (ended_) throw std::logic_error("the frames have ended");
}

void FrameStepper::hold() {
  std::unique_lock lock(mutex_);
  framesTurn_ = false;
  turned_.notify_all();
  turned_.wait(lock, [this] { return framesTurn_ || stopping_; });
  if (stopping_) throw Stopped{};
}

void FrameStepper::run(const std::function<void()>& frames) {
  std::exception_ptr failure;
  try {
    frames();
  } catch (const Stopped&) {
  } catch (...) {
    failure = std::current_exception();
  }
  const std::lock_guard lock(mutex_);
  failure_ = failure;
  ended_ = true;
  framesTurn_ = false;
  turned_.notify_all();
}

void FrameStepper::handOver(std::unique_lock<std::mutex>& lock) {
  framesTurn_ = true;
  turned_.notify_all();
  turned_.wait(lock, [this] { return !framesTurn_; });
}
