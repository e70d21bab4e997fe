// A random name made atomically by create_directory, tried again on a clash: mkdtemp is not on every
// machine the tests run on, and under node every test program has the same process number.
#include "test_temp_folders/temp_folder.h"

#include <chrono>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace test_support {

TempFolder::TempFolder(const std::string& stem) {
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  std::seed_seq seed{std::random_device{}(),
                     static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()),
                     static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(this))};
  std::mt19937 random(seed);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path candidate = base / (stem + "-" + std::to_string(random() % 1000000000u));
    std::error_code error;
    if (std::filesystem::create_directory(candidate, error)) {
      // Owner only, as mkdtemp makes it: Wayland wants its runtime folder so.
      std::filesystem::permissions(candidate, std::filesystem::perms::owner_all, error);
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("no fresh folder could be made for " + (base / stem).string());
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace test_support
