// An X server whose start fails by chance is tried again, and both tries' logs are kept.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "harness/x_client.h"
#include "harness/xvfb_server.h"
#include "test_temp_folders/temp_folder.h"

namespace window_test {
namespace {

std::string readText(const std::string& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Xvfb behind a script that fails its first `failures` starts.
std::string flakyXvfb(const test_support::TempFolder& folder, int failures) {
  const std::string script = (folder.path() / "flaky-xvfb").string();
  // The count lives in a file because each start is a new process. It is raised before the check,
  // so failed starts count too: with `failures` 1, the first start reads 0 and exits 1, the second
  // reads 1 and becomes Xvfb. The temporary stream closes at the end of this statement, so the
  // script is complete before it is run.
  std::ofstream(script) << "#!/bin/sh\n"
                        << "count=$(cat " << folder.path().string() << "/starts 2>/dev/null || echo 0)\n"
                        << "echo $((count + 1)) > " << folder.path().string() << "/starts\n"
                        << "if [ \"$count\" -lt " << failures
                        << " ]; then echo \"start $count fails\"; exit 1; fi\n"
                        << "exec /usr/bin/Xvfb \"$@\"\n";
  // A newly written file has no execute bit, and the script is started as a program.
  chmod(script.c_str(), 0755);
  return script;
}

TEST(ServerStart, AFailedFirstTryIsFollowedByASecondAndBothLogsAreKept) {
  test_support::TempFolder folder("cimerpar-flaky-xvfb");
  const std::string log = (folder.path() / "Xvfb.log").string();
  XServer server({flakyXvfb(folder, 1), "-screen", "0", "640x480x24", "-noreset", "-nolisten", "tcp"}, log);
  // Connecting shows that the second try serves clients, not just that its process started.
  EXPECT_NO_THROW(XClient{server.display()});
  // Fatal on a mismatch, as the lines below index both logs.
  ASSERT_EQ(server.logs().size(), 2u);
  EXPECT_EQ(server.logs()[0], log);
  EXPECT_NE(readText(server.logs()[0]).find("start 0 fails"), std::string::npos);
  EXPECT_EQ(readText(server.logs()[1]).find("fails"), std::string::npos);
}

TEST(ServerStart, TwoFailedTriesThrowWithWhatEachSaid) {
  test_support::TempFolder folder("cimerpar-flaky-xvfb");
  try {
    // Both tries read a count below 2, so Xvfb is never reached; a third would read 2 and run it.
    XServer server({flakyXvfb(folder, 2), "-noreset"}, (folder.path() / "Xvfb.log").string());
    FAIL() << "started on " << server.display();
  } catch (const std::runtime_error& error) {
    const std::string what = error.what();
    EXPECT_NE(what.find("start 0 fails"), std::string::npos) << what;
    EXPECT_NE(what.find("start 1 fails"), std::string::npos) << what;
  }
}

}  // namespace
}  // namespace window_test
