// A copy of the built game beside a picture set of the test's making, and kinds of damage to one picture.
#pragma once

#include <cstdint>
#include <filesystem>

namespace window_test {

// Copies the built program into `folder` and, when `withPictures`, the game's three picture folders into
// `folder/assets`. Returns the copied program's path.
std::filesystem::path copyGame(const std::filesystem::path& folder, bool withPictures);

void truncateToHalf(const std::filesystem::path& file);
void emptyFile(const std::filesystem::path& file);
// Rewrites a BMP's size fields; the pixel data stays as it was.
void claimBmpSize(const std::filesystem::path& file, std::int32_t width, std::int32_t height);
// Replaces the file with a well-formed PNG header (checksums right) claiming the given size, and no pixels.
void writePngClaiming(const std::filesystem::path& file, std::uint32_t width, std::uint32_t height);
// Keeps the PNG signature and replaces everything after it with garbage.
void garbleAfterSignature(const std::filesystem::path& file);

}  // namespace window_test
