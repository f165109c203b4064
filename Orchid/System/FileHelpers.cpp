/*
 * Turns the result codes of run-time and shell calls into plain answers about paths, and keeps no
 * state between calls.
 */
#include "Orchid/System/FileHelpers.h"

#include "win32/Shell.h"

namespace Orchid {
namespace System {

namespace {

// The array is allocated before the query, so the caller has one to free after a failure too. Any
// result but 0 empties the path, even a success code such as S_FALSE.
long GetKnownFolder(int folder, char*& path)
{
  path = new char[MAX_PATH];
  path[0] = '\0';
  const HRESULT result = SHGetFolderPathA(nullptr, folder | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path);
  if (result != 0)
    path[0] = '\0';
  return static_cast<long>(result);
}

}  // namespace

bool CreateFolder(const char* path)
{
  const int result = SHCreateDirectoryExA(nullptr, path, nullptr);
  if (result == ERROR_SUCCESS || result == ERROR_ALREADY_EXISTS)
    return true;
  // Success only when what is already there is a folder, never for a file in the way.
  return result == ERROR_FILE_EXISTS && IsFolder(path);
}

// Mode 0 tests existence only, so a folder counts as well.
bool FileExists(const char* path) { return path != nullptr && _access(path, 0) == 0; }

int GetFileStat(struct _stat64& status, const char* path) { return _stat64(path, &status); }

bool IsFolder(const char* path)
{
  struct _stat64 status;
  return path != nullptr && GetFileStat(status, path) == 0 && (status.st_mode & _S_IFDIR) != 0;
}

long GetDocumentsFolder(char*& path) { return GetKnownFolder(CSIDL_PERSONAL, path); }

long GetAppDataFolder(char*& path) { return GetKnownFolder(CSIDL_APPDATA, path); }

bool ShellOpen(const char* target)
{
  const INT_PTR result =
      reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, "open", target, nullptr, nullptr, SW_SHOWNORMAL));
  // ShellExecuteA reports failure as a value of 32 or less; the returned handle is good only for
  // this comparison.
  return result > 32;
}

}  // namespace System
}  // namespace Orchid
