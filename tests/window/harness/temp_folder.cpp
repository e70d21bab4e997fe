// mkdtemp for a unique name; remove_all at the end, ignoring errors so a destructor never throws.
#include "harness/temp_folder.h"

#include <stdlib.h>

#include <stdexcept>

namespace window_test {

TempFolder::TempFolder(const std::string& stem) {
  std::string name = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
  if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + name);
  path_ = name;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace window_test
