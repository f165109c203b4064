/*
 * Walks a folder with a system search whose pattern is built once in the constructor. First opens
 * the search and Next advances it; the handle alone tells whether the walk is done, and the find
 * data is zeroed whenever no search is open, so the name is then empty.
 */
#include "Orchid/System/DirectoryWalker.h"

#include <cstring>

namespace Orchid {
namespace System {

CDirectoryWalker::CDirectoryWalker(const char* folder) : m_search(INVALID_HANDLE_VALUE), m_folder(folder)
{
  std::memset(&m_findData, 0, sizeof m_findData);
  m_pattern = m_folder;
  const std::int32_t length = m_pattern.GetLength();
  if (length > 0 && m_pattern.CStr()[length - 1] != '/')
    m_pattern.AppendString("/");
  m_pattern.AppendString("*");
}

CDirectoryWalker::~CDirectoryWalker() { Invalidate(); }

bool CDirectoryWalker::IsDone() const { return m_search == INVALID_HANDLE_VALUE; }

void CDirectoryWalker::Invalidate()
{
  if (m_search != INVALID_HANDLE_VALUE)
    FindClose(m_search);
  m_search = INVALID_HANDLE_VALUE;
  std::memset(&m_findData, 0, sizeof m_findData);
}

void CDirectoryWalker::First()
{
  Invalidate();
  m_search = FindFirstFileA(m_pattern.CStr(), &m_findData);
  if (m_search == INVALID_HANDLE_VALUE)
    std::memset(&m_findData, 0, sizeof m_findData);
}

void CDirectoryWalker::Next()
{
  if (IsDone())
    return;
  if (!FindNextFileA(m_search, &m_findData))
    Invalidate();
}

char const* CDirectoryWalker::GetValue() const { return m_findData.cFileName; }

}  // namespace System
}  // namespace Orchid
