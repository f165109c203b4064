// The names in one folder, one at a time.
#pragma once

#include "Orchid/Containers/ValueIterator.h"
#include "Orchid/Core/CharString.h"

#include "win32/Files.h"

namespace Orchid {
namespace System {

// Every name is returned, "." and ".." included, folders and files alike, sorted by byte
// value; callers filter. A link is never reported as a folder (see IsFolder), so walks that
// descend into folders do not follow links.
class CDirectoryWalker : public virtual Containers::IConstValueIterator<char const*>
{
public:
  explicit CDirectoryWalker(const char* folder);
  ~CDirectoryWalker() override;
  CDirectoryWalker(const CDirectoryWalker&) = delete;
  CDirectoryWalker& operator=(const CDirectoryWalker&) = delete;

  bool IsDone() const override;
  void Invalidate() override;
  // Searches the folder followed by "/" (unless it ends with one or is empty) and "*". A folder
  // that cannot be listed leaves the walker done.
  void First() override;
  void Next() override;
  // The current name, valid until the next call.
  char const* GetValue() const override;

  // The pattern First searches.
  const char* GetPattern() const { return m_pattern.CStr(); }
  // Attributes of the current match (FILE_ATTRIBUTE_DIRECTORY for a folder).
  DWORD GetAttributes() const { return m_findData.dwFileAttributes; }

private:
  HANDLE m_search;
  WIN32_FIND_DATAA m_findData;
  Core::CCharString m_folder;
  Core::CCharString m_pattern;
};

}  // namespace System
}  // namespace Orchid
