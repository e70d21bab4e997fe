// fork/exec with environment, working folder and log; polling waits; kill by id.
#include "harness/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "test_temp_folders/temp_folder.h"

namespace window_test {

// Starts child processes and ends them, with the kernel's wait state as the only record shared
// between the functions. startChild puts each child at the head of its own process group, and
// killChild and stopChild signal that whole group through the negated id. Whichever function first
// collects the exit status reaps the child, so later calls with the same id find nothing to wait
// for and return without signalling. runTool chains start, wait and kill, then reads the log.
pid_t startChild(const ChildSpec& launch) {
  // Everything the child needs is built before fork: only async-signal-safe calls after it.
  std::vector<char*> argv;
  for (const std::string& a : launch.argv) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // Our own entries replace inherited ones of the same name (getenv takes the first).
  std::vector<std::string> envStrings;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    // The '=' stays in the name, so an extra "PATH=/x" replaces PATH but leaves an inherited
    // "PATHS=..." alone.
    const std::string name = entry.substr(0, entry.find('=') + 1);
    const bool replaced = std::any_of(launch.extraEnv.begin(), launch.extraEnv.end(),
                                      [&](const std::string& mine) { return mine.starts_with(name); });
    if (!replaced) envStrings.push_back(entry);
  }
  envStrings.insert(envStrings.end(), launch.extraEnv.begin(), launch.extraEnv.end());
  std::vector<char*> envp;
  for (const std::string& e : envStrings) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const std::string log = launch.logPath.empty() ? "/dev/null" : launch.logPath;

  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    setpgid(0, 0);
    // Opened before chdir, so a relative log path counts from the parent's folder, while a
    // relative argv[0] counts from workingDir.
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int in = open("/dev/null", O_RDONLY);
    if (out < 0 || in < 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(out, 2);
    // Clears close-on-exec in the child alone; the parent's descriptor keeps its flag.
    if (launch.keepFd >= 0) fcntl(launch.keepFd, F_SETFD, 0);
    if (!launch.workingDir.empty() && chdir(launch.workingDir.c_str()) != 0) _exit(126);
    execve(argv[0], argv.data(), envp.data());
    // Reached only when execve fails: 127 then, 126 for a failed setup step above. _exit skips the
    // exit handlers and stdio buffers copied from the parent.
    _exit(127);
  }
  // Also here, so the group exists before the parent may signal it.
  setpgid(pid, pid);
  return pid;
}

std::optional<int> waitChild(pid_t pid, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      if (WIFEXITED(status)) return WEXITSTATUS(status);
      // A child ended by SIGKILL (9) gives 137.
      if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    }
    if (done < 0) return std::nullopt;
    // Checked after waitpid, so a limit of 0 still polls once.
    if (std::chrono::steady_clock::now() >= end) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

void killChild(pid_t pid) {
  if (pid <= 0) return;
  int status = 0;
  if (waitpid(pid, &status, WNOHANG) != 0) return;
  kill(-pid, SIGKILL);
  waitpid(pid, &status, 0);
}

void stopChild(pid_t pid, int signal) {
  if (pid <= 0) return;
  int status = 0;
  if (waitpid(pid, &status, WNOHANG) != 0) return;
  // The whole group: a server's helpers (weston's shell, its Xwayland) end with it.
  kill(-pid, signal);
  if (!waitChild(pid, std::chrono::seconds(2))) killChild(pid);
}

ToolRun runTool(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
                std::chrono::milliseconds limit) {
  test_support::TempFolder folder("cimerpar-tool");
  const std::string log = (folder.path() / "output").string();
  const pid_t pid =
      startChild({.argv = argv, .extraEnv = extraEnv, .workingDir = "", .logPath = log, .keepFd = -1});
  ToolRun run;
  run.status = waitChild(pid, limit);
  // After a timeout this ends the tool before its log is read; otherwise the child is already
  // reaped and nothing happens.
  killChild(pid);
  std::ifstream in(log, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  run.output = text.str();
  return run;
}

}  // namespace window_test
