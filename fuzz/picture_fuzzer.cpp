// libFuzzer target: any bytes through the picture decoder the engine uses, which must keep its promises and
// stay silent.
#include <fcntl.h>
#include <sanitizer/common_interface_defs.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "picture_files/picture_file.h"
#include "picture_files/picture_header.h"

extern "C" size_t LLVMFuzzerMutate(std::uint8_t* data, size_t size, size_t maxSize);

namespace {

constexpr int kMaxSide = 4096;  // what the engine asks for
constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

int realStdout = -1;
int realStderr = -1;
int captureRead = -1;
int captureWrite = -1;

[[noreturn]] void fail(const char* what) {
  dprintf(realStderr, "picture_fuzzer: %s\n", what);
  std::abort();
}

// While a picture decodes, stdout and stderr lead into a pipe that must stay empty.
void startCapture() {
  if (dup2(captureWrite, 1) < 0 || dup2(captureWrite, 2) < 0) fail("cannot redirect output");
}

void stopCapture() {
  std::fflush(stdout);
  std::fflush(stderr);
  if (dup2(realStdout, 1) < 0 || dup2(realStderr, 2) < 0) fail("cannot restore output");
  char said[512];
  const ssize_t length = read(captureRead, said, sizeof said - 1);
  if (length > 0) {
    said[length] = '\0';
    dprintf(realStderr, "picture_fuzzer: the decoder wrote: %s\n", said);
    fail("output while decoding");
  }
}

std::uint32_t bigEndian32(const std::uint8_t* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
         (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
}

// Rewrites the CRC of every whole chunk of a PNG, so that a mutation gets past the CRC check.
void refreshPngCrcs(std::uint8_t* data, size_t size) {
  if (size < sizeof kPngSignature || std::memcmp(data, kPngSignature, sizeof kPngSignature) != 0) return;
  size_t at = sizeof kPngSignature;
  while (size - at >= 12) {
    const std::uint32_t length = bigEndian32(data + at);
    if (length > size - at - 12) return;
    const auto crc = static_cast<std::uint32_t>(crc32(0, data + at + 4, 4 + length));
    for (int i = 0; i < 4; ++i)
      data[at + 8 + length + static_cast<size_t>(i)] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    at += 12 + length;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  realStdout = dup(1);
  realStderr = dup(2);
  int capture[2];
  if (realStdout < 0 || realStderr < 0 || pipe2(capture, O_NONBLOCK | O_CLOEXEC) != 0)
    fail("cannot set up capture");
  captureRead = capture[0];
  captureWrite = capture[1];
  // Sanitizer reports keep going to the real stderr, even from inside a decode.
  __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(realStderr)));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  picture::Picture picture;
  startCapture();
  const bool decoded = picture::decodePictureBytes(data, size, kMaxSide, picture);
  stopCapture();
  if (!decoded) return 0;
  if (picture.width < 1 || picture.width > kMaxSide || picture.height < 1 || picture.height > kMaxSide) {
    fail("a decoded side outside 1..4096");
  }
  if (picture.pixels.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height)) {
    fail("pixel count differs from width times height");
  }
  const auto header = picture::readPictureHeader(data, size, kMaxSide);
  if (!header || header->width != picture.width || header->height != picture.height) {
    fail("decoded size differs from the header");
  }
  return 0;
}

// Most mutations of a PNG would only break a CRC; three in four get their CRCs mended, so they reach the
// inflater.
extern "C" size_t LLVMFuzzerCustomMutator(std::uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
  size = LLVMFuzzerMutate(data, size, maxSize);
  if (seed % 4 != 0) refreshPngCrcs(data, size);
  return size;
}
