// The samples of a sound file's data read with plain reads from where they lie in the file,
// straight into the caller's memory: a file cut short while it is read ends the samples there,
// whole frames only, and nothing else happens to the process.
#pragma once

#include <cstddef>
#include <cstdint>

namespace HalyardHost {

class CFileSamples
{
public:
  // `frames` frames of `frameBytes` bytes from `offset` of a regular file open for reading (the
  // descriptor stays the caller's, its position untouched); false when the file is not one or is
  // shorter than that.
  bool Open(int descriptor, std::uint64_t offset, std::int64_t frames, std::size_t frameBytes);
  bool IsOpen() const { return m_descriptor >= 0; }

  // Up to `frames` frames from the position into `into`; the number of whole frames read, 0 at
  // the end. Fewer than asked for only at the end, or where the file ends sooner (cut short, or
  // a read failed): from then on it reads none.
  std::int64_t Read(void* into, std::int64_t frames);

private:
  int m_descriptor = -1;
  std::size_t m_frameBytes = 0;
  std::uint64_t m_position = 0;  // file offset of the next frame
  std::uint64_t m_end = 0;
};

}  // namespace HalyardHost
