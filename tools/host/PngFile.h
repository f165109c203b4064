// Pictures written to and read from PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace HalyardHost {

// Pixels 0xRRGGBB, row after row from the top; written as 8-bit RGB through COutputFile
// (OutputFile.h): a regular file is replaced whole or left as it was, a device or a pipe is
// written into, a link is written through. False with a message when the file cannot be
// written.
bool WritePngFile(std::string const& path, int width, int height, std::vector<std::uint32_t> const& pixels,
                  std::string* error);

// The pixels of a PNG file as WritePngFile takes them (alpha dropped); at most 8192 x 8192. False
// with a message when the file cannot be read.
bool ReadPngFile(std::string const& path, int* width, int* height, std::vector<std::uint32_t>* pixels,
                 std::string* error);

}  // namespace HalyardHost
