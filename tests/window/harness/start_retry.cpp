// A failed first start is told in the second's error, with its log, so nothing of it is lost.
#include "harness/start_retry.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace window_test {

namespace {

std::string tryLog(const std::string& path, int n) {
  // With n = 2, "a/x.log" has the stem "x" and the extension ".log" and so becomes "a/x.2.log"; an
  // empty path stays empty for both tries.
  if (n == 1 || path.empty()) return path;
  const std::filesystem::path p(path);
  return (p.parent_path() / (p.stem().string() + "." + std::to_string(n) + p.extension().string())).string();
}

std::string readText(const std::string& file) {
  // A log that cannot be opened, or an empty path, reads as empty text and raises no error, so the
  // message below is still built.
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

void startWithRetry(const std::string& what, const std::string& logPath, std::vector<std::string>& logs,
                    const StartTry& start) {
  std::string failures;
  for (int n = 1; n <= 2; ++n) {
    const std::string log = tryLog(logPath, n);
    // Noted before the start is tried, so the caller has the log's path even when the try fails
    // and this function throws.
    if (!log.empty()) logs.push_back(log);
    const std::optional<std::string> failed = start(log);
    if (!failed) return;
    failures += "\ntry " + std::to_string(n) + ": " + *failed + "; its log:\n" + readText(log);
  }
  throw std::runtime_error(what + " failed to start twice:" + failures);
}

}  // namespace window_test
