// The Open dialog.
#pragma once

#include "Orchid/GUI/Dialogs/FileDialog.h"

namespace Orchid {
namespace GUI {
namespace Dialogs {

class CFileOpenDialog : public CFileDialog
{
protected:
  BOOL RunDialog(OPENFILENAMEA& dialog) override { return GetOpenFileNameA(&dialog); }
};

}  // namespace Dialogs
}  // namespace GUI
}  // namespace Orchid
