// The common file dialogs: a title, a starting file name and a list of filters; running one
// gives the chosen path.
#pragma once

#include "Orchid/Core/CharString.h"
#include "win32/Dialogs.h"

#include <utility>
#include <vector>

namespace Orchid {
namespace GUI {

class IWidget;

namespace Dialogs {

class CFileDialog
{
public:
  CFileDialog();
  virtual ~CFileDialog() = default;

  // null clears the title (the system's own title is shown).
  void SetTitle(char const* title);
  // Normalised; null empties the name.
  void SetFileName(char const* path);
  // Adds (description, "*." + extension).
  void AddFilter(char const* description, char const* extension);
  void SetDefaultExtension(char const* extension) { m_defaultExtension = extension; }
  void SetInitialDirectory(char const* folder) { m_initialDirectory = folder; }
  // Zero-based index of the filter selected when the dialog opens.
  void SetFilterIndex(int index) { m_filterIndex = index; }
  void SetAddToRecent(bool add) { m_addToRecent = add; }
  void SetShowReadOnly(bool show) { m_showReadOnly = show; }
  void SetFileMustExist(bool mustExist) { m_fileMustExist = mustExist; }

  // Runs the dialog over owner (may be null). True with result a new array holding the chosen
  // path (the caller frees it with delete[]); false with result null when cancelled or failed.
  bool Show(IWidget* owner, char*& result);

  // The filter list as the dialog reads it: description, NUL, pattern, NUL for every filter,
  // then two more NULs.
  std::vector<char> BuildFilterList() const;

protected:
  virtual BOOL RunDialog(OPENFILENAMEA& dialog) = 0;

private:
  int m_filterIndex;
  Core::CCharString m_initialDirectory;
  Core::CCharString m_fileName;
  Core::CCharString m_title;
  Core::CCharString m_defaultExtension;
  bool m_hasTitle;
  bool m_addToRecent;
  bool m_showReadOnly;
  bool m_fileMustExist;
  std::vector<std::pair<Core::CCharString, Core::CCharString>> m_filters;
};

}  // namespace Dialogs
}  // namespace GUI
}  // namespace Orchid
