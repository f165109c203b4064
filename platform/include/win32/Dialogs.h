// The common Open and Save file dialogs.
//
// A dialog asks the responder that a test installed with PlatformSetFileDialogResponder, when
// there is one. Otherwise, on a display, the platform shows a modal dialog window of its own
// (the current folder with a way up, places, the folder's entries limited by the chosen filter,
// a name box); headless it is cancelled.
#pragma once

#include "win32/Messages.h"
#include "win32/Types.h"

typedef UINT_PTR (*LPOFNHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

struct OPENFILENAMEA
{
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  // Pairs of description and pattern, each NUL-terminated, the list ending in an empty text.
  LPCSTR lpstrFilter;
  LPSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  // One-based; 0 selects the custom filter (the first filter when there is none).
  DWORD nFilterIndex;
  // In: the initial file name; out: the chosen path. nMaxFile bytes.
  LPSTR lpstrFile;
  DWORD nMaxFile;
  // Out: the chosen file's name without its folder, when not null.
  LPSTR lpstrFileTitle;
  DWORD nMaxFileTitle;
  LPCSTR lpstrInitialDir;
  LPCSTR lpstrTitle;
  DWORD Flags;
  // Out: offsets into lpstrFile of the name and of the extension (after the dot; 0: none).
  WORD nFileOffset;
  WORD nFileExtension;
  // Appended with a dot to a chosen name that has no extension.
  LPCSTR lpstrDefExt;
  LPARAM lCustData;
  LPOFNHOOKPROC lpfnHook;
  LPCSTR lpTemplateName;
  void* pvReserved;
  DWORD dwReserved;
  DWORD FlagsEx;
};
typedef OPENFILENAMEA* LPOPENFILENAMEA;

// The structure size without the trailing reserved fields; both sizes are accepted.
#define OPENFILENAME_SIZE_VERSION_400A ((DWORD)offsetof(OPENFILENAMEA, pvReserved))

#define OFN_READONLY 0x00000001u
#define OFN_OVERWRITEPROMPT 0x00000002u
#define OFN_HIDEREADONLY 0x00000004u
#define OFN_NOCHANGEDIR 0x00000008u
#define OFN_PATHMUSTEXIST 0x00000800u
#define OFN_FILEMUSTEXIST 0x00001000u
#define OFN_DONTADDTORECENT 0x02000000u

// CommDlgExtendedError codes.
#define CDERR_STRUCTSIZE 0x0001u
#define CDERR_INITIALIZATION 0x0002u
#define FNERR_INVALIDFILENAME 0x3002u
#define FNERR_BUFFERTOOSMALL 0x3003u

// TRUE when a path was chosen; FALSE when cancelled or failed (CommDlgExtendedError says which:
// 0 for a cancel). The path must fit into lpstrFile (else FNERR_BUFFERTOOSMALL). An Open dialog
// with OFN_FILEMUSTEXIST takes only an existing file, one with OFN_PATHMUSTEXIST only a path
// whose folder exists: the dialog on the screen says why in a message box and stays, a
// responder's answer fails with FNERR_INVALIDFILENAME. A Save dialog with OFN_OVERWRITEPROMPT
// asks before it takes an existing file. A name without an extension takes lpstrDefExt unless
// it names an existing file. On success nFilterIndex is the filter chosen last, and without
// OFN_HIDEREADONLY the dialog's "Open as read-only" box sets or clears OFN_READONLY.
BOOL GetOpenFileNameA(LPOPENFILENAMEA dialog);
BOOL GetSaveFileNameA(LPOPENFILENAMEA dialog);
// The error of the calling thread's last dialog.
DWORD CommDlgExtendedError();

// Answers a dialog: the chosen path, or null to cancel. The text must live until the call
// returns. save tells a Save dialog from an Open dialog.
typedef const char* (*PlatformFileDialogResponder)(BOOL save, const OPENFILENAMEA* dialog, void* context);
// Installs the responder of every later dialog (null: dialogs are shown on a display, and
// cancelled headless).
void PlatformSetFileDialogResponder(PlatformFileDialogResponder responder, void* context);

// Adds a folder to the places that every later dialog offers after home and documents (a
// plug-in's presets, say); the same path again only takes the new label. Both are copied; a
// path that is not absolute is ignored.
void PlatformAddFileDialogPlace(LPCSTR label, LPCSTR path);
