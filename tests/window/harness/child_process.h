// Starting, watching and ending one child process by its id.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace window_test {

struct ChildSpec {
  std::vector<std::string> argv;
  std::vector<std::string> extraEnv;  // "NAME=value", added to the test's own environment
  std::string workingDir;             // empty: the test's own
  std::string logPath;                // stdout and stderr go here; empty: /dev/null
  int keepFd = -1;                    // one descriptor the child inherits, or -1
};

// Forks and execs; the child gets its own process group so a stray signal to ours does not reach it.
pid_t startChild(const ChildSpec& launch);

// The exit status (or 128 + signal) once the child has ended, polling until `limit`; nothing if still
// running.
std::optional<int> waitChild(pid_t pid, std::chrono::milliseconds limit);

// Kills the child and whatever it started in its process group with SIGKILL (a tracer's tracees would
// outlive it), and reaps the child, if it still runs.
void killChild(pid_t pid);

// Sends `signal` to the child's group, waits up to two seconds, then kills; reaps the child.
void stopChild(pid_t pid, int signal);

// A short-lived tool run to its end (killed after `limit`): its status, if it ended, and all it printed.
struct ToolRun {
  std::optional<int> status;
  std::string output;
};
ToolRun runTool(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv = {},
                std::chrono::milliseconds limit = std::chrono::seconds(30));

}  // namespace window_test
