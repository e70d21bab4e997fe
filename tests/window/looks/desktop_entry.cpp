// Line by line: groups in brackets, keys before the first '='.
#include "looks/desktop_entry.h"

#include <fstream>

namespace window_test {

std::map<std::string, std::string> desktopEntry(const std::filesystem::path& file) {
  std::map<std::string, std::string> keys;
  std::ifstream lines(file);
  std::string group;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with('[')) {
      // The brackets stay in the stored name, so the comparison below needs the exact header;
      // lines of a later group are passed over.
      group = line;
    } else if (group == "[Desktop Entry]" && line.find('=') != std::string::npos) {
      // Nothing is trimmed and a repeated key keeps its last value: "a=b=c" gives key "a" with
      // value "b=c".
      keys[line.substr(0, line.find('='))] = line.substr(line.find('=') + 1);
    }
  }
  return keys;
}

std::string entryValue(const std::map<std::string, std::string>& entry, const std::string& key) {
  const auto at = entry.find(key);
  return at == entry.end() ? "(none)" : at->second;
}

void expectIconAndClassMatch(LaunchedGame& game, const std::filesystem::path& entry) {
  const std::optional<std::pair<long, long>> icon = game.x().firstIconSize(game.window());
  // Ends this function when there is no icon, since the next line dereferences it.
  ASSERT_TRUE(icon.has_value()) << "the game's window has no _NET_WM_ICON";
  EXPECT_EQ(*icon, std::pair(64L, 64L)) << "the first icon is " << icon->first << "x" << icon->second;
  const std::string wanted = entryValue(desktopEntry(entry), "StartupWMClass");
  EXPECT_EQ(wanted, "cimerpar") << "in " << entry;
  // The two fallback texts differ, so a missing key and a missing class never pass as equal.
  EXPECT_EQ(game.x().windowClass(game.window()).value_or("(no WM_CLASS)"), wanted);
}

}  // namespace window_test
