// An OpenGL API and its version: what a graphics path asks for, what a context reports of itself, and what
// the renderer holds a context to.
#pragma once

namespace gl {

struct Version {
  bool es = false;  // OpenGL ES; else desktop OpenGL
  int major = 0;
  int minor = 0;
  // For comparing: 33 for 3.3, 20 for 2.0.
  constexpr int number() const { return major * 10 + minor; }
  bool operator==(const Version&) const = default;
};

}  // namespace gl
