/*
 * Gathers the dialog's settings in members, and Show translates them into an OPENFILENAMEA that
 * the derived class's RunDialog passes to the system. The structure only points at the members,
 * the local buffers and the filter list, so all of them must stay alive and unchanged until
 * RunDialog returns. The chosen path is then copied out of the local buffer into an array for the
 * caller.
 */
#include "Orchid/GUI/Dialogs/FileDialog.h"

#include "Orchid/CoreUtilities/Path.h"
#include "Orchid/GUI/IWidget.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Orchid {
namespace GUI {
namespace Dialogs {

namespace {

// Characters of the file name and file title buffers, NUL included.
constexpr DWORD kPathBufferSize = 520;

void AppendText(std::vector<char>& list, Core::CCharString const& text)
{
  char const* characters = text.CStr();
  // The + 1 copies the terminating NUL too, which is what separates the entries of the list.
  list.insert(list.end(), characters, characters + std::strlen(characters) + 1);
}

}  // namespace

CFileDialog::CFileDialog()
    : m_filterIndex(0), m_hasTitle(false), m_addToRecent(true), m_showReadOnly(false), m_fileMustExist(true)
{
}

void CFileDialog::SetTitle(char const* title)
{
  // Kept apart from the text so that an empty title is still passed to the dialog, while null
  // leaves lpstrTitle null.
  m_hasTitle = title != nullptr;
  m_title = title;
}

void CFileDialog::SetFileName(char const* path)
{
  m_fileName = path;
  if (path)
    Core::Path::Normalize(m_fileName);
}

void CFileDialog::AddFilter(char const* description, char const* extension)
{
  // The extension comes without its dot: "txt" gives "*.txt".
  Core::CCharString pattern("*.");
  pattern.AppendString(extension);
  m_filters.emplace_back(Core::CCharString(description), pattern);
}

std::vector<char> CFileDialog::BuildFilterList() const
{
  std::vector<char> list;
  for (auto const& filter : m_filters) {
    AppendText(list, filter.first);
    AppendText(list, filter.second);
  }
  list.push_back('\0');
  list.push_back('\0');
  return list;
}

bool CFileDialog::Show(IWidget* owner, char*& result)
{
  result = nullptr;
  OPENFILENAMEA dialog;
  std::memset(&dialog, 0, sizeof dialog);
  dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
  char file[kPathBufferSize] = {};
  char fileTitle[kPathBufferSize] = {};

  dialog.hwndOwner = owner ? owner->GetHandle() : nullptr;
  // The system counts filters from 1, so index 0 becomes 1 and -1 becomes 0. Adding in 64 bits
  // keeps the largest int from overflowing, and a result below zero is passed as 0.
  std::int64_t const filterIndex = std::int64_t(m_filterIndex) + 1;
  dialog.nFilterIndex = filterIndex < 0 || filterIndex > 0xFFFFFFFF ? 0 : static_cast<DWORD>(filterIndex);
  dialog.lpstrFile = file;
  dialog.nMaxFile = kPathBufferSize;
  dialog.lpstrFileTitle = fileTitle;
  dialog.nMaxFileTitle = kPathBufferSize;
  if (m_initialDirectory.GetLength() > 0)
    dialog.lpstrInitialDir = m_initialDirectory.CStr();
  if (m_defaultExtension.GetLength() > 0)
    dialog.lpstrDefExt = m_defaultExtension.CStr();
  if (m_hasTitle)
    dialog.lpstrTitle = m_title.CStr();
  if (!m_showReadOnly)
    dialog.Flags |= OFN_HIDEREADONLY;
  if (!m_addToRecent)
    dialog.Flags |= OFN_DONTADDTORECENT;
  if (m_fileMustExist)
    dialog.Flags |= OFN_FILEMUSTEXIST;

  if (m_fileName.GetLength() > 0) {
    // At most 519 bytes are copied, leaving the last one for the NUL; a longer name is cut.
    std::size_t const length = std::min<std::size_t>(std::strlen(m_fileName.CStr()), kPathBufferSize - 1);
    std::memcpy(file, m_fileName.CStr(), length);
    file[length] = '\0';
  }
  // Declared outside the if because lpstrFilter points into it while the dialog runs.
  std::vector<char> filterList;
  if (!m_filters.empty()) {
    filterList = BuildFilterList();
    dialog.lpstrFilter = filterList.data();
  }

  if (RunDialog(dialog)) {
    // The dialog may have filled the buffer to its end; never read past it.
    file[kPathBufferSize - 1] = '\0';
    std::size_t const length = std::strlen(file);
    result = new char[length + 1];
    std::memcpy(result, file, length + 1);
    return true;
  }
  CommDlgExtendedError();
  return false;
}

}  // namespace Dialogs
}  // namespace GUI
}  // namespace Orchid
