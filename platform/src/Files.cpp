/*
 * Provides Win32-style file calls on top of POSIX: folder searches, attributes, path resolution,
 * creation and removal, and temporary names. A search reads the matching names up front into a
 * Search object, and FindNextFileA steps through that snapshot until FindClose releases it.
 * AttributesOf is the common view of a path behind searches, GetFileAttributesA and _stat64, so
 * links are treated alike in all three. Where a system failure becomes a last error,
 * ErrorFromErrno translates errno, which must be read before another call overwrites it.
 */
#include "KernelObject.h"
#include "win32/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

// The run-time record below uses the plain field names, which the C library defines as macros.
#undef st_atime
#undef st_mtime
#undef st_ctime

namespace platform {
namespace {

// A folder listing taken at FindFirstFileA, sorted by byte value.
class Search final : public KernelObject
{
public:
  // A search is never signalled, so a wait on its handle fails at once instead of blocking.
  DWORD Wait(DWORD) override { return WAIT_FAILED; }

  // Folder part of the pattern: empty for the current folder, "/" for the root, otherwise without
  // the slash that ended it.
  std::string folder;
  std::vector<std::string> names;
  // Index of the name reported last, not of the one to come; equals names.size() once the search
  // is exhausted.
  std::size_t next = 0;
};

DWORD ErrorFromErrno(int error)
{
  switch (error) {
  case ENOENT: return ERROR_FILE_NOT_FOUND;
  case ENOTDIR: return ERROR_PATH_NOT_FOUND;
  case EACCES:
  case EPERM: return ERROR_ACCESS_DENIED;
  case EEXIST: return ERROR_ALREADY_EXISTS;
  case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
  default: return ERROR_INVALID_PARAMETER;
  }
}

// Attributes of a path without following a final link; a link is a reparse point, even when
// it points at a folder.
DWORD AttributesOf(const std::string& path, struct stat* status)
{
  if (lstat(path.c_str(), status) != 0)
    return INVALID_FILE_ATTRIBUTES;
  if (S_ISLNK(status->st_mode)) {
    struct stat target
    {};
    // For a link to anything but a folder, status becomes the target's, so callers see the
    // target's size and times. A link to a folder, or a broken one, keeps the link's own status.
    if (stat(path.c_str(), &target) == 0 && !S_ISDIR(target.st_mode))
      *status = target;
    return FILE_ATTRIBUTE_REPARSE_POINT;
  }
  DWORD attributes = 0;
  if (S_ISDIR(status->st_mode))
    attributes |= FILE_ATTRIBUTE_DIRECTORY;
  // Asks whether this process may write, so the answer depends on the user running it and not on
  // the mode bits alone.
  if (access(path.c_str(), W_OK) != 0)
    attributes |= FILE_ATTRIBUTE_READONLY;
  // FILE_ATTRIBUTE_NORMAL stands alone: it is returned only when no other attribute applies.
  return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

// Needs search.next to be a valid index; both callers check that first.
void Fill(const Search& search, LPWIN32_FIND_DATAA data)
{
  std::memset(data, 0, sizeof(*data));
  const std::string& name = search.names[search.next];
  // FindFirstFileA keeps only names shorter than MAX_PATH, so the terminator is counted in as
  // well.
  std::memcpy(data->cFileName, name.c_str(), name.size() + 1);
  struct stat status
  {};
  // The name "a" gives "a" for an empty folder, "/a" for "/" and "/tmp/a" for "/tmp".
  std::string path = search.folder.empty()         ? name
                     : search.folder.back() == '/' ? search.folder + name
                                                   : search.folder + "/" + name;
  DWORD attributes = AttributesOf(path, &status);
  // An entry deleted since the listing was taken is still reported, as a normal file of size 0.
  data->dwFileAttributes = attributes == INVALID_FILE_ATTRIBUTES ? FILE_ATTRIBUTE_NORMAL : attributes;
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    auto size = static_cast<ULONGLONG>(status.st_size);
    // A size of 5 GiB, 0x140000000, splits into high 1 and low 0x40000000.
    data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data->nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
  }
}

Search* SearchFromHandle(HANDLE handle) { return dynamic_cast<Search*>(FromHandle(handle)); }

}  // namespace
}  // namespace platform

HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data)
{
  using namespace platform;
  if (!pattern || !data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::string text(pattern);
  std::string::size_type slash = text.find_last_of('/');
  std::string folder = slash == std::string::npos ? std::string() : text.substr(0, slash == 0 ? 1 : slash);
  std::string namePattern = slash == std::string::npos ? text : text.substr(slash + 1);
  DIR* directory = opendir(folder.empty() ? "." : folder.c_str());
  if (!directory) {
    SetLastError(ErrorFromErrno(errno));
    return INVALID_HANDLE_VALUE;
  }
  auto* search = new Search;
  search->folder = folder;
  while (dirent* entry = readdir(directory)) {
    std::size_t length = std::strlen(entry->d_name);
    if (length >= MAX_PATH)
      continue;
    // Wildcards work only in the last path component. Without flags, matching is case-sensitive
    // and "*" also matches names with a leading dot, including "." and "..".
    if (fnmatch(namePattern.c_str(), entry->d_name, 0) == 0)
      search->names.emplace_back(entry->d_name);
  }
  closedir(directory);
  // readdir promises no order; sorting makes results repeatable.
  std::sort(search->names.begin(), search->names.end());
  if (search->names.empty()) {
    // No handle reaches the caller here, so nobody else could release the search.
    search->Release();
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  Fill(*search, data);
  return ToHandle(search);
}

BOOL FindNextFileA(HANDLE handle, LPWIN32_FIND_DATAA data)
{
  platform::Search* search = platform::SearchFromHandle(handle);
  if (!search || !data) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (search->next + 1 >= search->names.size()) {
    // Parks the index at the end, so further calls keep failing. With three names, next goes 0, 1,
    // 2, and the third call fails and sets it to 3.
    search->next = search->names.size();
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  ++search->next;
  platform::Fill(*search, data);
  return TRUE;
}

BOOL FindClose(HANDLE handle)
{
  platform::Search* search = platform::SearchFromHandle(handle);
  if (!search) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  search->Release();
  return TRUE;
}

DWORD GetFileAttributesA(LPCSTR path)
{
  if (!path)
    return INVALID_FILE_ATTRIBUTES;
  struct stat status
  {};
  DWORD attributes = platform::AttributesOf(path, &status);
  if (attributes == INVALID_FILE_ATTRIBUTES)
    SetLastError(platform::ErrorFromErrno(errno));
  return attributes;
}

DWORD PlatformGetFinalPathName(LPCSTR path, LPSTR buffer, DWORD size)
{
  if (!path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Resolves links and relative parts, so the path must exist. The result is allocated by realpath
  // and freed below.
  char* resolved = realpath(path, nullptr);
  if (!resolved) {
    SetLastError(platform::ErrorFromErrno(errno));
    return 0;
  }
  const std::size_t length = std::strlen(resolved);
  DWORD result = static_cast<DWORD>(length + 1);
  // For "/a/b", a size of 5 copies and returns 4; a size of 4 copies nothing and returns 5, the
  // size needed.
  if (buffer && length < size) {
    std::memcpy(buffer, resolved, length + 1);
    result = static_cast<DWORD>(length);
  }
  std::free(resolved);
  return result;
}

BOOL CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES)
{
  if (!path || mkdir(path, 0777) != 0) {
    // A null path never reaches mkdir, so errno would be stale and a fixed error is used.
    SetLastError(path ? platform::ErrorFromErrno(errno) : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}

BOOL RemoveDirectoryA(LPCSTR path)
{
  if (!path || rmdir(path) != 0) {
    SetLastError(path ? platform::ErrorFromErrno(errno) : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}

BOOL DeleteFileA(LPCSTR path)
{
  struct stat status
  {};
  if (!path || lstat(path, &status) != 0) {
    SetLastError(path ? platform::ErrorFromErrno(errno) : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // lstat does not follow links, so a link to a folder passes this check and unlink removes the
  // link, not the folder.
  if (S_ISDIR(status.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (unlink(path) != 0) {
    SetLastError(platform::ErrorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}

int _stat64(const char* path, struct _stat64* status)
{
  if (!path || !status)
    return -1;
  struct stat native
  {};
  DWORD attributes = platform::AttributesOf(path, &native);
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return -1;
  std::memset(status, 0, sizeof(*status));
  unsigned short mode = static_cast<unsigned short>(native.st_mode & 0777);
  // A link to a regular file counts as a regular file, because AttributesOf swapped in the
  // target's status. A link to a folder gets neither type bit.
  if (attributes & FILE_ATTRIBUTE_DIRECTORY)
    mode |= _S_IFDIR;
  else if (S_ISREG(native.st_mode))
    mode |= _S_IFREG;
  status->st_mode = mode;
  status->st_nlink = static_cast<short>(native.st_nlink);
  status->st_size = static_cast<__int64>(native.st_size);
  status->st_atime = static_cast<__int64>(native.st_atim.tv_sec);
  status->st_mtime = static_cast<__int64>(native.st_mtim.tv_sec);
  status->st_ctime = static_cast<__int64>(native.st_ctim.tv_sec);
  return 0;
}

int _access(const char* path, int mode)
{
  if (!path)
    return -1;
  // Mode 0 tests existence only, 2 adds writing, 4 reading and 6 both; other bits are ignored.
  int native = F_OK;
  if (mode & 2)
    native |= W_OK;
  if (mode & 4)
    native |= R_OK;
  return access(path, native) == 0 ? 0 : -1;
}

DWORD GetTempPathA(DWORD size, LPSTR buffer)
{
  const char* variable = std::getenv("TMPDIR");
  // A relative or unset TMPDIR falls back to "/tmp", so the result is absolute and, after the next
  // step, ends in a slash.
  std::string folder = variable && variable[0] == '/' ? variable : "/tmp";
  if (folder.back() != '/')
    folder += '/';
  // "/tmp/" needs a size of 6 and then returns 5; a smaller size returns 6 and leaves the buffer
  // alone.
  if (folder.size() + 1 > size || !buffer)
    return static_cast<DWORD>(folder.size() + 1);
  std::memcpy(buffer, folder.c_str(), folder.size() + 1);
  return static_cast<DWORD>(folder.size());
}

UINT GetTempFileNameA(LPCSTR folder, LPCSTR prefix, UINT unique, LPSTR name)
{
  if (!folder || !name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string base = folder;
  if (base.empty() || base.back() != '/')
    base += '/';
  // At most three characters of the prefix are used: folder "/tmp", prefix "abcd" and number 31
  // give "/tmp/abc1F.tmp".
  base.append(prefix ? prefix : "", prefix ? std::min<std::size_t>(3, std::strlen(prefix)) : 0);
  auto form = [&](UINT number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%X.tmp", number);
    return base + digits;
  };
  // A number chosen by the caller only forms the name; no file is created and existence is not
  // checked.
  if (unique != 0) {
    const std::string path = form(unique);
    if (path.size() >= MAX_PATH) {
      SetLastError(ERROR_FILENAME_EXCED_RANGE);
      return 0;
    }
    std::memcpy(name, path.c_str(), path.size() + 1);
    return unique;
  }
  // Numbers of 16 bits, as the system's names have; start from a different one each call.
  static std::atomic<UINT> next{static_cast<UINT>(getpid())};
  for (int attempt = 0; attempt < 0x10000; ++attempt) {
    // Maps the counter to 1..65535, since 0 is the failure result: 65534 gives 65535 and 65535
    // gives 1. The loop is long enough to try every number.
    const UINT number = (next.fetch_add(1) % 0xFFFFu) + 1;
    const std::string path = form(number);
    if (path.size() >= MAX_PATH) {
      SetLastError(ERROR_FILENAME_EXCED_RANGE);
      return 0;
    }
    // O_EXCL makes the check and the creation one step, so two processes cannot claim the same
    // name. The empty file stays behind to reserve it.
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor >= 0) {
      close(descriptor);
      std::memcpy(name, path.c_str(), path.size() + 1);
      return number;
    }
    // Only a taken name is worth another number; an error such as a missing folder would repeat
    // each time.
    if (errno != EEXIST) {
      SetLastError(platform::ErrorFromErrno(errno));
      return 0;
    }
  }
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}
