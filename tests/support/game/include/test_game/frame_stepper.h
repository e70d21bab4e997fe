// Runs the game's frames on a thread of their own, held inside each flip until the test steps them on.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

class FrameStepper {
 public:
  FrameStepper() = default;
  FrameStepper(const FrameStepper&) = delete;
  FrameStepper& operator=(const FrameStepper&) = delete;
  // Unwinds the frames from where they are held and waits for their thread.
  ~FrameStepper();

  // Starts `frames`, which never return of themselves, and comes back once they are first held.
  void begin(std::function<void()> frames);
  // Lets the held frames run on until they are held again; rethrows what they threw.
  void step();
  // For the frames' thread, inside the flip: holds it until the next step.
  void hold();

 private:
  void run(const std::function<void()>& frames);
  // With the lock held: gives the turn to the frames and waits until it comes back.
  void handOver(std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable turned_;
  bool framesTurn_ = false;
  bool stopping_ = false;
  bool ended_ = false;
  std::exception_ptr failure_;
  std::thread thread_;
};
