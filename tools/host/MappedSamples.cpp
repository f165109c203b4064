#include "MappedSamples.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace HalyardHost {

namespace {

// Large enough that mapping is rare, small enough to keep the process's memory as it was.
constexpr std::size_t kWindowBytes = 1u << 20;

}  // namespace

bool CMappedSamples::Open(int descriptor, std::uint64_t offset, std::int64_t frames, std::size_t frameBytes)
{
  Close();
  struct stat status
  {};
  if (descriptor < 0 || frames < 0 || frameBytes == 0 || ::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
    return false;
  const std::uint64_t size = static_cast<std::uint64_t>(status.st_size);
  const std::uint64_t bytes = static_cast<std::uint64_t>(frames) * frameBytes;
  if (offset > size || bytes > size - offset)
    return false;
  m_descriptor = descriptor;
  m_frameBytes = frameBytes;
  m_position = offset;
  m_end = offset + bytes;
  return true;
}

void CMappedSamples::Close()
{
  if (m_window != nullptr)
    ::munmap(m_window, m_windowBytes);
  m_window = nullptr;
  m_windowBytes = 0;
  m_descriptor = -1;
}

bool CMappedSamples::Map(std::uint64_t from)
{
  if (m_window != nullptr)
    ::munmap(m_window, m_windowBytes);
  m_window = nullptr;
  static const std::uint64_t page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
  m_windowStart = from / page * page;
  m_windowBytes = static_cast<std::size_t>(std::min<std::uint64_t>(kWindowBytes, m_end - m_windowStart));
  // The window's pages are mapped at once, as the samples will be read in order.
  void* window = ::mmap(nullptr, m_windowBytes, PROT_READ, MAP_PRIVATE | MAP_POPULATE, m_descriptor,
                        static_cast<off_t>(m_windowStart));
  if (window == MAP_FAILED)
    return false;
  m_window = window;
  ::madvise(m_window, m_windowBytes, MADV_SEQUENTIAL);
  return true;
}

std::int64_t CMappedSamples::View(std::int64_t frames, std::uint8_t const** at)
{
  if (m_descriptor < 0 || frames <= 0 || m_position >= m_end)
    return 0;
  std::uint64_t windowEnd = m_windowStart + m_windowBytes;
  if (m_window == nullptr || m_position < m_windowStart || m_position + m_frameBytes > windowEnd) {
    // The file may have been cut short since it was opened: what is no longer there ends it.
    struct stat status
    {};
    if (::fstat(m_descriptor, &status) != 0 || static_cast<std::uint64_t>(status.st_size) < m_end || !Map(m_position)) {
      m_end = m_position;
      return 0;
    }
    windowEnd = m_windowStart + m_windowBytes;
  }
  const std::uint64_t whole = (std::min(windowEnd, m_end) - m_position) / m_frameBytes;
  const std::int64_t n = static_cast<std::int64_t>(std::min<std::uint64_t>(whole, static_cast<std::uint64_t>(frames)));
  *at = static_cast<std::uint8_t const*>(m_window) + (m_position - m_windowStart);
  m_position += static_cast<std::uint64_t>(n) * m_frameBytes;
  return n;
}

}  // namespace HalyardHost
