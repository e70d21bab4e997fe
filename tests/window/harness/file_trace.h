// Reading the per-thread logs that `strace -ff -o PREFIX` writes of a program's file system calls.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace window_test {

struct FileCall {
  std::string call;                // "openat", "unlink", ...
  std::vector<std::string> paths;  // the quoted arguments, as strace shows them
  std::string flags;               // what follows the last path up to the closing parenthesis
  long result = 0;                 // negative when the call failed
  std::string line;                // the whole line, for messages
};

// Every call in the files PREFIX.<id>; lines of signals and exits are skipped.
std::vector<FileCall> readFileTrace(const std::filesystem::path& prefix);

// An open with O_WRONLY, O_RDWR, O_CREAT or O_TRUNC, or a creat.
bool opensForWriting(const FileCall& c);
// A rename, unlink or mkdir of any kind.
bool changesFolders(const FileCall& c);

}  // namespace window_test
