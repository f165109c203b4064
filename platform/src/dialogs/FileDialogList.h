// The two lists of the file dialogs, the places and a folder's entries: rows with a folder's or
// a file's picture, one selection, scrolling, the arrow and page keys and typed letters that
// search; they tell the dialog through WM_COMMAND codes.
#pragma once

#include "win32/Gdi.h"
#include "win32/Windows.h"

#include <string>
#include <vector>

namespace platform {
namespace dialogs {

// Notifications of a list to the dialog, as WM_COMMAND codes.
constexpr WORD kListSelected = 1;
constexpr WORD kListActivated = 2;

struct Row
{
  std::string text;
  bool folder = false;
};

// What one of the two lists shows.
struct ListData
{
  std::vector<Row> rows;
  std::string note;  // a line above the rows: why the folder shows nothing
  int selected = -1;
  int top = 0;
  bool places = false;  // a click opens the place at once
  std::string typed;
  DWORD typedAt = 0;
};

// The font of the dialog and its lists.
HFONT DialogFont();

// The window procedure of the lists' class; a list shows the data attached to it, which must
// outlive the attachment.
LRESULT CALLBACK ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam);
void AttachList(HWND list, ListData* data);
void DetachList(HWND list);

// Sets the scroll bar to the rows and the list's height.
void UpdateScrollBar(HWND list, ListData& data);
// Selects the row, brings it into view and, with notify, tells the dialog.
void Select(HWND list, ListData& data, int index, bool notify);

// The text cut at its end (or, with fromStart, at its start) with an ellipsis so that it fits.
std::string Fitted(HDC dc, const std::string& text, int width, bool fromStart);

}  // namespace dialogs
}  // namespace platform
