// Reading a picture file or its bytes and handing it to the BMP or PNG decoder after the header checks.
#include "picture_files/picture_file.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "picture/utf8_path.h"
#include "picture_files/bmp_decoder.h"
#include "picture_files/picture_header.h"
#include "png_decoder.h"

namespace picture {

namespace {

// Far above any picture the game may take, far below what would hurt to hold in memory.
constexpr std::size_t kMaxFileBytes = 64u << 20;

}  // namespace

bool decodePictureBytes(const std::uint8_t* data, std::size_t size, int maxSide, Picture& out) {
  if (size > kMaxFileBytes) return false;
  const std::optional<PictureHeader> header = readPictureHeader(data, size, maxSide);
  if (!header) return false;
  return header->kind == PictureHeader::Kind::Png ? decodePng(data, size, *header, out)
                                                  : decodeBmp(data, size, maxSide, out);
}

bool decodePictureFile(const std::string& path, int maxSide, Picture& out) {
  // The size comes from the file system, so an oversized file is refused without reading it.
  const std::filesystem::path where = pathFromUtf8(path);
  std::error_code error;
  const std::uintmax_t fileSize = std::filesystem::file_size(where, error);
  if (error || fileSize > kMaxFileBytes) return false;
  std::ifstream file(where, std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(fileSize));
  if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
    return false;
  return decodePictureBytes(bytes.data(), bytes.size(), maxSide, out);
}

bool decodeFromFile(const std::string& path, Picture& out) {
  return decodePictureFile(path, kMaxPictureSide, out);
}

}  // namespace picture
