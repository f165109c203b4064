// The Open and Save dialogs on the screen, drawn by the platform itself as its message boxes
// are: the current folder with an Up button, a column of places, the folder's entries, a name
// box, the filter choice and the two buttons, in a modal loop that keeps the owner disabled.
#pragma once

#include "win32/Dialogs.h"

namespace platform {
namespace dialogs {

// Window classes of the dialog and of its two lists.
inline constexpr char kFileDialogClass[] = "OrchidFileDialog";
inline constexpr char kFileListClass[] = "OrchidFileList";

// Control identifiers of the dialog's children.
enum FileDialogControl
{
  kFileDialogOk = 1,      // IDOK
  kFileDialogCancel = 2,  // IDCANCEL
  kFileDialogUp = 100,
  kFileDialogPlaces,
  kFileDialogList,
  kFileDialogName,
  kFileDialogFilter,
  kFileDialogReadOnly,
};

// The colours, 0xRRGGBB, of a folder's picture (its body) and of a file's (the lines of its page)
// in the lists: what tells the two kinds of rows apart on the screen.
inline constexpr unsigned kFolderPictureColour = 0xF0C45A;
inline constexpr unsigned kFilePictureColour = 0x6080C0;

// Shows the dialog for the request and runs it until the user accepts a name or cancels. TRUE
// with the result written into the request; FALSE when cancelled (*error 0) or when the path
// does not fit (*error FNERR_BUFFERTOOSMALL).
BOOL ShowFileDialogWindow(bool save, OPENFILENAMEA* request, DWORD* error);

}  // namespace dialogs
}  // namespace platform
