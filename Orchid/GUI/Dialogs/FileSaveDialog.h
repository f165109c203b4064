// The Save dialog: it asks before overwriting an existing file.
#pragma once

#include "Orchid/GUI/Dialogs/FileDialog.h"

namespace Orchid {
namespace GUI {
namespace Dialogs {

class CFileSaveDialog : public CFileDialog
{
protected:
  BOOL RunDialog(OPENFILENAMEA& dialog) override
  {
    dialog.Flags |= OFN_OVERWRITEPROMPT;
    return GetSaveFileNameA(&dialog);
  }
};

}  // namespace Dialogs
}  // namespace GUI
}  // namespace Orchid
