// The exact shaders each path hands the driver, checked as linked pairs by glslang without any GPU: a dialect
// error fails here even where no driver offers that dialect.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine_gl/gl_program.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(ShaderDialects, EveryPathsShadersCompileAndLink) {
  if (std::system(nullptr) == 0) GTEST_SKIP() << "no shell to run glslangValidator with (a browser's build)";
  const fs::path folder = fs::path(CIMERPAR_BINARY_DIR) / "shader-dialects";
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const auto& [name, dialect] :
       {std::pair{"glsl120", ShaderDialect::Glsl120}, std::pair{"glsl330", ShaderDialect::Glsl330},
        std::pair{"essl100", ShaderDialect::Essl100}, std::pair{"essl300", ShaderDialect::Essl300}}) {
    SCOPED_TRACE(name);
    const ShaderSources shaders = gameShaders(dialect);
    const fs::path vertex = folder / (std::string(name) + ".vert");
    const fs::path fragment = folder / (std::string(name) + ".frag");
    std::ofstream(vertex) << shaders.vertex;
    std::ofstream(fragment) << shaders.fragment;
    const fs::path log = folder / (std::string(name) + ".log");
    const std::string command = "glslangValidator -l '" + vertex.string() + "' '" + fragment.string() +
                                "' > '" + log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(status, 0) << said;
  }
}

}  // namespace
}  // namespace engine
