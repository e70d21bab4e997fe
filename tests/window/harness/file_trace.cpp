// One call a line: each thread has its own file, so no call is split over lines.
#include "harness/file_trace.h"

#include <cstdlib>
#include <fstream>
#include <optional>

namespace window_test {

namespace {

namespace fs = std::filesystem;

// strace escapes quotes and backslashes inside a string with a backslash.
std::optional<FileCall> parse(const std::string& line) {
  const std::size_t open = line.find('(');
  // Searching from the right finds the real end of the call even when a quoted path itself
  // contains ") = ".
  const std::size_t equals = line.rfind(") = ");
  if (open == std::string::npos || equals == std::string::npos || equals < open) return std::nullopt;
  FileCall c;
  c.call = line.substr(0, open);
  c.line = line;
  // Skips the four characters of ") = ". strtol stops at the first non-digit, so "-1 ENOENT (No
  // such file)" gives -1.
  c.result = std::strtol(line.c_str() + equals + 4, nullptr, 10);
  std::size_t afterPaths = open + 1;
  for (std::size_t i = open + 1; i < equals; ++i) {
    if (line[i] != '"') continue;
    std::string path;
    for (++i; i < equals && line[i] != '"'; ++i) {
      // Steps over the backslash and keeps the next character, so an escaped quote does not end
      // the path.
      if (line[i] == '\\' && i + 1 < equals) ++i;
      path += line[i];
    }
    c.paths.push_back(path);
    afterPaths = i + 1;
  }
  // For openat(AT_FDCWD, "a", O_RDONLY) this is ", O_RDONLY"; with no quoted argument it is the
  // whole argument list.
  c.flags = line.substr(afterPaths, equals - afterPaths);
  return c;
}

}  // namespace

std::vector<FileCall> readFileTrace(const fs::path& prefix) {
  std::vector<FileCall> calls;
  // The dot keeps prefix "trace" from also matching "trace2.17".
  const std::string stem = prefix.filename().string() + ".";
  // Folder order is unspecified, so calls keep their order within one thread's file but not
  // between threads.
  for (const fs::directory_entry& file : fs::directory_iterator(prefix.parent_path())) {
    if (!file.path().filename().string().starts_with(stem)) continue;
    std::ifstream in(file.path());
    for (std::string line; std::getline(in, line);) {
      if (line.starts_with("+++") || line.starts_with("---")) continue;
      if (auto c = parse(line)) calls.push_back(*c);
    }
  }
  return calls;
}

bool opensForWriting(const FileCall& c) {
  if (c.call == "creat") return true;
  // The prefix also takes in openat and openat2.
  if (!c.call.starts_with("open")) return false;
  for (const char* flag : {"O_WRONLY", "O_RDWR", "O_CREAT", "O_TRUNC"}) {
    if (c.flags.find(flag) != std::string::npos) return true;
  }
  return false;
}

bool changesFolders(const FileCall& c) {
  // Prefixes cover the variants too, such as renameat2, unlinkat and mkdirat. The result is not
  // looked at, so failed attempts count as well.
  return c.call.starts_with("rename") || c.call.starts_with("unlink") || c.call.starts_with("mkdir");
}

}  // namespace window_test
