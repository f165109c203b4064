// The samples of a sound file's data read where they lie in the page cache: a read-only mapping
// of one window of the file at a time, moved along as the samples are read, so that nothing is
// copied out of the page cache and the memory the reading takes stays the window's, whatever the
// file's length.
#pragma once

#include <cstddef>
#include <cstdint>

namespace HalyardHost {

class CMappedSamples
{
public:
  CMappedSamples() = default;
  CMappedSamples(CMappedSamples const&) = delete;
  CMappedSamples& operator=(CMappedSamples const&) = delete;
  ~CMappedSamples() { Close(); }

  // `frames` frames of `frameBytes` bytes from `offset` of a regular file open for reading (the
  // descriptor stays the caller's); false, and nothing mapped, when the file is not one.
  bool Open(int descriptor, std::uint64_t offset, std::int64_t frames, std::size_t frameBytes);
  void Close();
  bool IsOpen() const { return m_descriptor >= 0; }

  // Up to `frames` frames from the position, where they lie, valid until the next call; the
  // number of frames, 0 at the end or when the file can no longer be mapped (cut short).
  std::int64_t View(std::int64_t frames, std::uint8_t const** at);

private:
  bool Map(std::uint64_t from);

  int m_descriptor = -1;
  std::size_t m_frameBytes = 0;
  std::uint64_t m_position = 0;  // file offset of the next frame
  std::uint64_t m_end = 0;
  void* m_window = nullptr;
  std::uint64_t m_windowStart = 0;
  std::size_t m_windowBytes = 0;
};

}  // namespace HalyardHost
