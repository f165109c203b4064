#include "OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace HalyardHost {

namespace {

constexpr int kMaxLinks = 40;
// Side files "<target>.partial", "<target>.partial-2" ... tried before giving up.
constexpr int kMaxPartialNames = 100;
// Writes reach the file in pieces of this size; the whole pages of the file that a piece of at
// least a quarter of it fills go to the file by themselves, without a copy into the buffer.
constexpr std::size_t kBufferBytes = 256 << 10;
constexpr std::size_t kUnbufferedBytes = kBufferBytes / 4;
constexpr std::size_t kPageBytes = 4096;

std::string Reason(int error) { return std::strerror(error); }

// The path with every symbolic link at its end replaced by what it names (the target need not
// exist); false when the links loop.
bool FollowLinks(std::string const& path, std::string* resolved)
{
  fs::path current = path;
  for (int i = 0; i < kMaxLinks; ++i) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(current, error);
    if (error || status.type() != fs::file_type::symlink) {
      *resolved = current.string();
      return true;
    }
    const fs::path target = fs::read_symlink(current, error);
    if (error) {
      *resolved = current.string();
      return true;
    }
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
  return false;
}

// One spelling per file, for files that may not exist yet.
std::string CanonicalTarget(std::string const& path)
{
  std::string followed;
  if (!FollowLinks(path, &followed))
    followed = path;
  std::error_code error;
  const fs::path canonical = fs::weakly_canonical(followed, error);
  return error ? followed : canonical.string();
}

// The standard output as it was when the messages were moved off it, or -1; and the outputs
// that name it.
int g_standardOutput = -1;
std::vector<std::string> g_standardOutputPaths;

bool IsStandardOutputPath(std::string const& path)
{
  for (std::string const& name : g_standardOutputPaths)
    if (name == path)
      return true;
  return false;
}

bool IsDevice(std::string const& path)
{
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  return !error && (fs::is_character_file(status) || fs::is_block_file(status));
}

bool SameFile(std::string const& a, std::string const& b)
{
  // The files themselves, pipes and devices too (which the library's comparison does not take).
  struct stat first
  {};
  struct stat second
  {};
  if (::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0)
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
  return CanonicalTarget(a) == CanonicalTarget(b);
}

}  // namespace

COutputFile::~COutputFile() { Abort(); }

bool COutputFile::Open(std::string const& path, std::string* error)
{
  Abort();
  m_path = path;
  m_offset = 0;
  if (g_standardOutput >= 0 && IsStandardOutputPath(path)) {
    // The standard output as the run found it, written straight into: whatever it is, it was
    // opened for this run.
    const int descriptor = ::fcntl(g_standardOutput, F_DUPFD_CLOEXEC, 0);
    m_file = descriptor >= 0 ? ::fdopen(descriptor, "wb") : nullptr;
    if (!m_file) {
      *error = "cannot write " + path + ": " + Reason(errno);
      if (descriptor >= 0)
        ::close(descriptor);
      return false;
    }
    m_target = path;
    m_direct = true;
    return true;
  }
  std::error_code failure;
  // A link may name a pipe or a socket that has no path of its own (/dev/stdout as a pipe):
  // what the whole chain leads to decides first.
  const fs::file_status reached = fs::status(path, failure);
  const bool special = !failure && fs::exists(reached) && !fs::is_regular_file(reached) && !fs::is_directory(reached);
  if (special) {
    m_target = path;
  } else if (!FollowLinks(path, &m_target)) {
    *error = "cannot write " + path + ": too many levels of symbolic links";
    return false;
  }
  const fs::file_status status = special ? reached : fs::status(m_target, failure);
  const bool exists = !failure && fs::exists(status);
  if (exists && fs::is_directory(status)) {
    *error = "cannot write " + path + ": it is a folder";
    return false;
  }
  m_direct = exists && !fs::is_regular_file(status);
  if (m_direct) {
    // A device or a pipe is written in place: renaming over it would replace it by a file.
    m_file = std::fopen(m_target.c_str(), "wb");
    if (!m_file) {
      *error = "cannot write " + path + ": " + Reason(errno);
      return false;
    }
    return true;
  }
  // A file that already has the name (a partial file of a run that was stopped, or anything
  // else) is not this run's to remove: the next free name is taken.
  for (int attempt = 1; attempt <= kMaxPartialNames && !m_file; ++attempt) {
    m_partial = m_target + ".partial" + (attempt == 1 ? "" : "-" + std::to_string(attempt));
    m_file = std::fopen(m_partial.c_str(), "wbx");
    if (!m_file && errno != EEXIST)
      break;
  }
  if (!m_file) {
    *error = "cannot write " + path + ": " + m_partial + ": " + Reason(errno);
    m_partial.clear();
    return false;
  }
  // The C library sizes a buffer it allocates itself by the file system's block (4 KB), whatever
  // size is asked for: one system call per block of audio.
  if (!m_buffer)
    m_buffer.reset(new char[kBufferBytes]);
  std::setvbuf(m_file, m_buffer.get(), _IOFBF, kBufferBytes);
  if (exists)
    fs::permissions(m_partial, status.permissions(), failure);
  return true;
}

bool COutputFile::Write(void const* bytes, std::size_t size, std::string* error)
{
  if (!m_file) {
    *error = "cannot write " + m_path;
    return false;
  }
  auto const* from = static_cast<char const*>(bytes);
  // The pages of the file a large piece fills whole go to it straight from the caller's memory,
  // after what the buffer holds; the bytes before and after them through the buffer.
  const std::size_t head = (kPageBytes - m_offset % kPageBytes) % kPageBytes;
  const std::size_t whole = size >= kUnbufferedBytes && size > head ? (size - head) / kPageBytes * kPageBytes : 0;
  if (whole == 0)
    return Buffer(from, size, error);
  if (!Buffer(from, head, error))
    return false;
  if (std::fflush(m_file) != 0) {
    *error = "cannot write " + m_path + ": " + Reason(errno);
    return false;
  }
  const int descriptor = fileno(m_file);
  for (std::size_t done = 0; done < whole;) {
    const ssize_t n = ::write(descriptor, from + head + done, whole - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      *error = "cannot write " + m_path + ": " + Reason(n < 0 ? errno : EIO);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  m_offset += whole;
  return Buffer(from + head + whole, size - head - whole, error);
}

bool COutputFile::Buffer(char const* bytes, std::size_t size, std::string* error)
{
  if (size > 0 && std::fwrite(bytes, 1, size, m_file) != size) {
    *error = "cannot write " + m_path + ": " + Reason(errno);
    return false;
  }
  m_offset += size;
  return true;
}

bool COutputFile::Commit(std::string* error)
{
  if (!m_file) {
    *error = "cannot write " + m_path;
    return false;
  }
  std::FILE* file = m_file;
  m_file = nullptr;
  errno = 0;
  const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
  const int flushError = errno;
  const bool closed = std::fclose(file) == 0;
  if (!flushed || !closed) {
    *error = "cannot write " + m_path + ": " + Reason(flushError != 0 ? flushError : errno);
    Abort();
    return false;
  }
  if (!m_direct) {
    if (std::rename(m_partial.c_str(), m_target.c_str()) != 0) {
      *error = "cannot write " + m_path + ": " + Reason(errno);
      Abort();
      return false;
    }
    m_partial.clear();
  }
  return true;
}

void COutputFile::Abort()
{
  if (m_file) {
    std::fclose(m_file);
    m_file = nullptr;
  }
  if (!m_partial.empty()) {
    std::remove(m_partial.c_str());
    m_partial.clear();
  }
}

void CRunFiles::AddInput(std::string what, std::string const& path)
{
  if (!path.empty())
    inputs.push_back({std::move(what), path});
}

void CRunFiles::AddOutput(std::string what, std::string const& path)
{
  if (!path.empty())
    outputs.push_back({std::move(what), path});
}

bool CRunFiles::Check(std::string* error) const
{
  for (std::size_t o = 0; o < outputs.size(); ++o) {
    CEntry const& output = outputs[o];
    for (CEntry const& input : inputs)
      if (SameFile(output.path, input.path)) {
        *error = "refusing to write " + output.path + " (" + output.what + "): it is the same file as " + input.path +
                 " (" + input.what + "), which this run reads";
        return false;
      }
    // Devices such as /dev/null take any number of outputs; in a pipe they would interleave.
    if (IsDevice(output.path))
      continue;
    for (std::size_t other = o + 1; other < outputs.size(); ++other)
      if (SameFile(output.path, outputs[other].path)) {
        *error = output.what + " and " + outputs[other].what + " name the same file, " + output.path;
        return false;
      }
  }
  return true;
}

void CRunFiles::KeepMessagesOffOutputs() const
{
  struct stat standardOutput
  {};
  if (g_standardOutput >= 0 || ::fstat(STDOUT_FILENO, &standardOutput) != 0)
    return;
  std::vector<std::string> paths;
  for (CEntry const& output : outputs) {
    struct stat named
    {};
    if (::stat(output.path.c_str(), &named) == 0 && named.st_dev == standardOutput.st_dev &&
        named.st_ino == standardOutput.st_ino)
      paths.push_back(output.path);
  }
  if (paths.empty())
    return;
  std::fflush(stdout);
  const int kept = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
  if (kept < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
    if (kept >= 0)
      ::close(kept);
    return;
  }
  g_standardOutput = kept;
  g_standardOutputPaths = std::move(paths);
}

bool WriteWholeFile(std::string const& path, void const* bytes, std::size_t size, std::string* error)
{
  COutputFile file;
  return file.Open(path, error) && file.Write(bytes, size, error) && file.Commit(error);
}

}  // namespace HalyardHost
