/*
 * Reads a stretch of a regular file as whole frames, through pread at offsets it tracks itself.
 * Open checks the stretch against the file's size and sets position and end; Read advances the
 * position. A short read pulls the end back to the position, so later calls return 0.
 */
#include "FileSamples.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace HalyardHost {

bool CFileSamples::Open(int descriptor, std::uint64_t offset, std::int64_t frames, std::size_t frameBytes)
{
  m_descriptor = -1;
  struct stat status
  {};
  if (descriptor < 0 || frames < 0 || frameBytes == 0 || ::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
    return false;
  const std::uint64_t size = static_cast<std::uint64_t>(status.st_size);
  const std::uint64_t bytes = static_cast<std::uint64_t>(frames) * frameBytes;
  // Subtracting, not adding, keeps the test from wrapping: size 100, offset 90 and 20 bytes fail,
  // as 20 > 10.
  if (offset > size || bytes > size - offset)
    return false;
  m_descriptor = descriptor;
  m_frameBytes = frameBytes;
  m_position = offset;
  m_end = offset + bytes;
  return true;
}

std::int64_t CFileSamples::Read(void* into, std::int64_t frames)
{
  if (m_descriptor < 0 || frames <= 0 || m_position >= m_end)
    return 0;
  const std::uint64_t wanted =
      std::min<std::uint64_t>(static_cast<std::uint64_t>(frames) * m_frameBytes, m_end - m_position);
  auto* to = static_cast<unsigned char*>(into);
  std::uint64_t got = 0;
  while (got < wanted) {
    const ssize_t n =
        ::pread(m_descriptor, to + got, static_cast<std::size_t>(wanted - got), static_cast<off_t>(m_position + got));
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      break;
    got += static_cast<std::uint64_t>(n);
  }
  // An incomplete last frame is dropped: 10 bytes at 4 each give 2 frames.
  const std::uint64_t whole = got / m_frameBytes;
  m_position += whole * m_frameBytes;
  // The file ends sooner than it did when it was opened: what is no longer there ends it.
  if (got < wanted)
    m_end = m_position;
  return static_cast<std::int64_t>(whole);
}

}  // namespace HalyardHost
