// The context paths' table, one for each platform, and the names and versions read from it.
#include "platform_sdl/gl_paths.h"

#include <algorithm>

namespace platform {

namespace {

#ifdef __EMSCRIPTEN__
// A browser's WebGL 2 is OpenGL ES 3.0, its WebGL 1 OpenGL ES 2.0.
constexpr GlPathEntry kPaths[] = {
    {GlPath::Es30, "es3", {true, 3, 0}, GlProfile::Es, "WebGL 2 (OpenGL ES 3.0)"},
    {GlPath::Es20, "es2", {true, 2, 0}, GlProfile::Es, "WebGL 1 (OpenGL ES 2.0)"},
};
#else
// Row order is the order of preference: glPathsToTry and glPathNames walk the table from the top,
// so moving a row changes which context is tried first.
constexpr GlPathEntry kPaths[] = {
    {GlPath::Gl33Core, "gl33", {false, 3, 3}, GlProfile::Core, "OpenGL 3.3 core"},
    {GlPath::Gl21, "gl21", {false, 2, 1}, GlProfile::Any, "OpenGL 2.1"},
    {GlPath::Es30, "es3", {true, 3, 0}, GlProfile::Es, "OpenGL ES 3.0"},
    {GlPath::Es20, "es2", {true, 2, 0}, GlProfile::Es, "OpenGL ES 2.0"},
};
#endif

// Null when this platform's table lacks the path, as for Gl21 in a browser; each caller below
// supplies its own fallback. The pointer is into static storage, so it stays valid.
const GlPathEntry* entryOf(GlPath path) {
  const auto* found = std::find_if(std::begin(kPaths), std::end(kPaths),
                                   [path](const GlPathEntry& entry) { return entry.path == path; });
  return found == std::end(kPaths) ? nullptr : found;
}

}  // namespace

// The span views the static table, so callers may keep it.
std::span<const GlPathEntry> glPaths() { return kPaths; }

gl::Version glVersionOf(GlPath path) {
  const GlPathEntry* entry = entryOf(path);
  return entry != nullptr ? entry->version : gl::Version{};
}

GlProfile glProfileOf(GlPath path) {
  const GlPathEntry* entry = entryOf(path);
  return entry != nullptr ? entry->profile : GlProfile::Any;
}

std::string_view glPathName(GlPath path) {
  const GlPathEntry* entry = entryOf(path);
  return entry != nullptr ? entry->name : "?";
}

// The match is exact and case-sensitive: "es3" gives Es30, "ES3" or an empty name gives none.
std::optional<GlPath> parseGlPath(std::string_view name) {
  for (const GlPathEntry& entry : kPaths) {
    if (entry.name == name) return entry.path;
  }
  return std::nullopt;
}

std::string glPathNames() {
  std::string names;
  // The separator goes before every name but the first, so none trails.
  for (const GlPathEntry& entry : kPaths) names += (names.empty() ? "" : ", ") + std::string(entry.name);
  return names;
}

std::vector<GlPath> glPathsToTry(std::optional<GlPath> forced) {
  // A forced path is not looked up in the table and has no fallback after it.
  if (forced) return {*forced};
  std::vector<GlPath> paths;
  for (const GlPathEntry& entry : kPaths) paths.push_back(entry.path);
  return paths;
}

// A path outside the table reads "?", or "? through EGL".
std::string describe(const GlRequest& request) {
  return std::string(glPathName(request.path)) + (request.throughEgl ? " through EGL" : "");
}

}  // namespace platform
