// The context paths' order and names.
#include "platform_sdl/gl_paths.h"

namespace platform {

namespace {

constexpr GlPath kBestFirst[] = {GlPath::Gl33Core, GlPath::Gl21, GlPath::Es30, GlPath::Es20};

}  // namespace

GlVersion glVersionOf(GlPath path) {
  switch (path) {
    case GlPath::Gl33Core:
      return {false, 3, 3};
    case GlPath::Gl21:
      return {false, 2, 1};
    case GlPath::Es30:
      return {true, 3, 0};
    case GlPath::Es20:
      return {true, 2, 0};
  }
  return {};
}

std::string_view glPathName(GlPath path) {
  switch (path) {
    case GlPath::Gl33Core:
      return "gl33";
    case GlPath::Gl21:
      return "gl21";
    case GlPath::Es30:
      return "es3";
    case GlPath::Es20:
      return "es2";
  }
  return "?";
}

std::optional<GlPath> parseGlPath(std::string_view name) {
  for (const GlPath path : kBestFirst) {
    if (glPathName(path) == name) return path;
  }
  return std::nullopt;
}

std::vector<GlPath> glPathsToTry(std::optional<GlPath> forced) {
  if (forced) return {*forced};
  return {std::begin(kBestFirst), std::end(kBestFirst)};
}

std::string describe(const GlRequest& request) {
  return std::string(glPathName(request.path)) + (request.throughEgl ? " through EGL" : "");
}

}  // namespace platform
