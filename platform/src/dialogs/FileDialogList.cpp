/*
 * Runs a list control that paints its own rows of files and folders with a scroll bar, an optional
 * note on top and search by typing. Its ListData is tied to the window by AttachList, and ListProc
 * looks it up for every message, leaving the message to the default procedure when there is none.
 * Mouse and keys end in Select or ScrollTo, which change the selection or the top row, let
 * UpdateScrollBar bring the top row into range and ask for a repaint. The parent hears of
 * selections and activations through WM_COMMAND. Painting and hit testing share RowHeight and
 * NoteHeight, so a change of layout has to reach both.
 */
#include "FileDialogList.h"

#include "FileDialogModel.h"
#include "FileDialogWindow.h"

#include "win32/Controls.h"
#include "win32/GdiText.h"
#include "win32/Input.h"
#include "win32/Time.h"

#include <algorithm>

namespace platform {
namespace dialogs {
namespace {

const char kListProperty[] = "_FileList_";

// Returns null before AttachList and after DetachList.
ListData* ListOf(HWND list) { return static_cast<ListData*>(GetPropA(list, kListProperty)); }

// Typed letters within this time search on from what was typed before.
constexpr DWORD kTypeAheadMilliseconds = 1000;

// The height of a row of the lists, from the font's (which never changes).
int RowHeight()
{
  // Measured once, on the first call. A font 16 high gives 22; the minimum of 20 leaves room for
  // the 16-pixel pictures.
  static const int height = [] {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, DialogFont());
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    DeleteDC(dc);
    return std::max<int>(20, metrics.tmHeight + 6);
  }();
  return height;
}

// The space above the first row: 0 without a note, 26 with one when rows are 22 high.
int NoteHeight(const ListData& data) { return data.note.empty() ? 0 : RowHeight() + 4; }

// Counts whole rows: a height of 200 less a note of 26 gives 174 / 22 = 7. It never returns less
// than 1, so a tiny window still scrolls and pages.
int VisibleRows(HWND list, const ListData& data)
{
  RECT client{};
  GetClientRect(list, &client);
  return std::max(1, (client.bottom - NoteHeight(data)) / RowHeight());
}

// Accepts any top, even a negative one, because UpdateScrollBar clamps it before the repaint is
// asked for.
void ScrollTo(HWND list, ListData& data, int top)
{
  data.top = top;
  UpdateScrollBar(list, data);
  InvalidateRect(list, nullptr, TRUE);
}

// SendMessageA returns after the parent has handled the message, so the list's state must be
// complete before this call and data must stay alive through it.
void Notify(HWND list, WORD code)
{
  const WPARAM id = static_cast<WPARAM>(GetWindowLongPtrA(list, GWLP_ID));
  SendMessageA(GetParent(list), WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(list));
}

// Maps a client y to a row index, or -1 for the note and the space below the last row. With a note
// of 26, rows of 22 and top 5, y = 70 gives 5 + 44 / 22 = 7.
int RowAt(const ListData& data, int y)
{
  const int offset = y - NoteHeight(data);
  // Needed before the division, which rounds towards zero and would turn a click on the note into
  // the top row.
  if (offset < 0)
    return -1;
  const int index = data.top + offset / RowHeight();
  return index < static_cast<int>(data.rows.size()) ? index : -1;
}

// Swaps the byte order: the input has red in the high byte, a COLORREF has it in the low one, so
// 0xFF8000 becomes 0x0080FF.
COLORREF FromRgb(unsigned rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// The right and bottom edges are not filled, as usual for FillRect.
void FillBox(HDC dc, int left, int top, int right, int bottom, COLORREF colour)
{
  HBRUSH brush = CreateSolidBrush(colour);
  RECT r{left, top, right, bottom};
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// Polyline does not join the ends, so a closed shape must repeat its first point at the end.
void Outline(HDC dc, const std::vector<POINT>& points, COLORREF colour)
{
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  Polyline(dc, points.data(), static_cast<int>(points.size()));
  SelectObject(dc, old);
  DeleteObject(pen);
}

// 16 x 16 pictures of a folder and of a page, with their top left corner at x, y.
void DrawFolderIcon(HDC dc, int x, int y)
{
  FillBox(dc, x + 1, y + 3, x + 7, y + 5, RGB(224, 170, 60));
  FillBox(dc, x + 1, y + 5, x + 15, y + 14, FromRgb(kFolderPictureColour));
  // Drawn after the two fills so that the line lies over their edges.
  Outline(dc,
          {{x + 1, y + 3},
           {x + 7, y + 3},
           {x + 8, y + 5},
           {x + 15, y + 5},
           {x + 15, y + 14},
           {x + 1, y + 14},
           {x + 1, y + 3}},
          RGB(160, 112, 24));
}

void DrawFileIcon(HDC dc, int x, int y)
{
  FillBox(dc, x + 3, y + 1, x + 13, y + 15, RGB(255, 255, 255));
  Outline(dc, {{x + 3, y + 1}, {x + 10, y + 1}, {x + 13, y + 4}, {x + 13, y + 15}, {x + 3, y + 15}, {x + 3, y + 1}},
          RGB(112, 112, 112));
  // The folded corner of the page.
  Outline(dc, {{x + 10, y + 1}, {x + 10, y + 4}, {x + 13, y + 4}}, RGB(112, 112, 112));
  for (int line = 0; line < 3; ++line)
    FillBox(dc, x + 5, y + 7 + 2 * line, x + 11, y + 8 + 2 * line, FromRgb(kFilePictureColour));
}

void PaintList(HWND list, const ListData& data)
{
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(list, &paint);
  if (dc == nullptr)
    return;
  RECT client{};
  GetClientRect(list, &client);
  // WM_ERASEBKGND leaves the background alone, so it is filled here on each paint.
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  HGDIOBJ oldFont = SelectObject(dc, DialogFont());
  SetBkMode(dc, TRANSPARENT);
  const int height = RowHeight();
  int y = 0;
  if (!data.note.empty()) {
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    RECT r{6, 2, client.right - 4, 2 + height};
    const std::string shown = Fitted(dc, data.note, r.right - r.left, false);
    DrawTextA(dc, shown.c_str(), static_cast<int>(shown.size()), &r,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // Rows start at the same height that RowAt subtracts.
    y = NoteHeight(data);
  }
  const bool focused = GetFocus() == list;
  // Focus without a selection: a frame round the top row says where the keys go.
  if (focused && data.selected < 0 && !data.rows.empty()) {
    const COLORREF frame = GetSysColor(COLOR_HIGHLIGHT);
    Outline(dc, {{0, y}, {client.right - 1, y}, {client.right - 1, y + height - 1}, {0, y + height - 1}, {0, y}},
            frame);
  }
  // Starts at top, which UpdateScrollBar keeps at 0 or more, and also draws a last row that fits
  // only in part.
  for (int i = data.top; i < static_cast<int>(data.rows.size()) && y < client.bottom; ++i, y += height) {
    const Row& row = data.rows[static_cast<std::size_t>(i)];
    const bool selected = i == data.selected;
    // Without the focus the selected row stays marked, in the button colour and with normal text.
    if (selected)
      FillBox(dc, 0, y, client.right, y + height, GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    if (row.folder)
      DrawFolderIcon(dc, 5, y + (height - 16) / 2);
    else
      DrawFileIcon(dc, 5, y + (height - 16) / 2);
    SetTextColor(dc, GetSysColor(selected && focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    // The text starts at 27, past the picture that takes up 5 to 21.
    RECT r{27, y, client.right - 4, y + height};
    const std::string shown = Fitted(dc, row.text, r.right - r.left, false);
    DrawTextA(dc, shown.c_str(), static_cast<int>(shown.size()), &r,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  SelectObject(dc, oldFont);
  EndPaint(list, &paint);
}

// Typing selects the first row from the selection on that starts with what was typed; the same
// letter again moves on to the next such row.
void TypeAhead(HWND list, ListData& data, WPARAM character)
{
  // Control characters are no text, and half of a surrogate pair cannot be turned into UTF-8
  // alone.
  if (character < 0x20 || character == 0x7F || (character >= 0xD800 && character <= 0xDFFF))
    return;
  const DWORD now = GetTickCount();
  // Unsigned subtraction gives the right time span even when the tick count wraps round to 0 in
  // between.
  const bool fresh = data.typed.empty() || now - data.typedAt > kTypeAheadMilliseconds;
  if (fresh)
    data.typed.clear();
  data.typedAt = now;
  const unsigned long code = static_cast<unsigned long>(character);
  // Appends the character as UTF-8, in one, two or three bytes: 0xE9 becomes C3 A9.
  if (code < 0x80) {
    data.typed += static_cast<char>(code);
  } else if (code < 0x800) {
    data.typed += static_cast<char>(0xC0 | (code >> 6));
    data.typed += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    data.typed += static_cast<char>(0xE0 | (code >> 12));
    data.typed += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    data.typed += static_cast<char>(0x80 | (code & 0x3F));
  }
  std::vector<std::string> names;
  for (const Row& row : data.rows)
    names.push_back(row.text);
  const char first = data.typed[0];
  // Bytes are compared, so this is limited to ASCII, where one byte is a whole letter. Typing "dd"
  // counts as "d" pressed twice.
  const bool repeated = static_cast<unsigned char>(first) < 0x80 &&
                        std::all_of(data.typed.begin(), data.typed.end(), [&](char c) { return c == first; });
  int found = -1;
  // A first or repeated letter searches from the row after the selection, so that it moves on. A
  // longer text starts at the selected row itself, which may still match: after "D" has selected
  // "Docs", "Do" can stay there.
  if (fresh || repeated)
    found = FindByPrefix(names, fresh ? data.typed : std::string(1, first), data.selected + 1);
  else
    found = FindByPrefix(names, data.typed, std::max(0, data.selected));
  if (found >= 0)
    Select(list, data, found, true);
}

}  // namespace

HFONT DialogFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

// The window property holds just the pointer. The caller keeps ownership and must call DetachList
// before data goes away.
void AttachList(HWND list, ListData* data) { SetPropA(list, kListProperty, data); }

void DetachList(HWND list) { RemovePropA(list, kListProperty); }

// Brings top into range and passes the row count to the scroll bar. Call it after rows, note or
// height change, since painting takes top as it stands.
void UpdateScrollBar(HWND list, ListData& data)
{
  const int count = static_cast<int>(data.rows.size());
  const int visible = VisibleRows(list, data);
  // With 30 rows and 7 visible, top may run from 0 to 23; with 5 rows the difference is negative
  // and the outer max gives 0.
  data.top = std::max(0, std::min(data.top, count - visible));
  // A scroll bar's last position is its maximum less the page plus 1: 29 - 7 + 1 = 23, the same
  // limit as for top.
  SCROLLINFO info{sizeof(SCROLLINFO),
                  SIF_RANGE | SIF_PAGE | SIF_POS,
                  0,
                  std::max(0, count - 1),
                  static_cast<UINT>(visible),
                  data.top,
                  0};
  SetScrollInfo(list, SB_VERT, &info, TRUE);
  // The bar shows only when there is something to scroll; the rows that fit depend on the height
  // alone, so showing it changes nothing of this.
  const bool needed = count > visible;
  // Acts only on a change. Showing or hiding the bar alters the client width and can send WM_SIZE,
  // which leads back here, and this test ends that loop.
  if (needed != ((GetWindowLongA(list, GWL_STYLE) & WS_VSCROLL) != 0))
    ShowScrollBar(list, SB_VERT, needed ? TRUE : FALSE);
}

// Selects the row, brings it into view and tells the dialog.
void Select(HWND list, ListData& data, int index, bool notify)
{
  const int count = static_cast<int>(data.rows.size());
  // An empty list has nothing to select; the selection stays as it was and the parent is not told.
  if (count == 0)
    return;
  // Key handling relies on this clamp and passes indices beyond either end.
  index = std::max(0, std::min(index, count - 1));
  const int visible = VisibleRows(list, data);
  // Scrolls no further than needed: with top 0 and 7 visible, row 9 sets top to 3, which makes it
  // the last whole row.
  if (index < data.top)
    data.top = index;
  else if (index >= data.top + visible)
    data.top = index - visible + 1;
  const bool changed = index != data.selected;
  data.selected = index;
  UpdateScrollBar(list, data);
  InvalidateRect(list, nullptr, TRUE);
  // Sent last, when selection and scroll position are final, and not when the same row is selected
  // again.
  if (notify && changed)
    Notify(list, kListSelected);
}

// The text cut at its end (or, with fromStart, at its start) with an ellipsis so that it fits.
std::string Fitted(HDC dc, const std::string& text, int width, bool fromStart)
{
  // Measures the width in pixels, in the font now selected into dc.
  const auto widthOf = [&](const std::string& t) {
    SIZE size{};
    GetTextExtentPoint32A(dc, t.c_str(), static_cast<int>(t.size()), &size);
    return static_cast<int>(size.cx);
  };
  if (widthOf(text) <= width)
    return text;
  const std::string ellipsis = "\xE2\x80\xA6";
  std::string rest = text;
  // Drops one character at a time and measures again together with the ellipsis. If nothing else
  // fits, the ellipsis alone is returned, even when it is wider than width.
  while (!rest.empty()) {
    if (fromStart) {
      std::size_t cut = 1;
      // Bytes of the form 10xxxxxx continue a UTF-8 character, so they go with its first byte and
      // no broken character is left.
      while (cut < rest.size() && (static_cast<unsigned char>(rest[cut]) & 0xC0) == 0x80)
        ++cut;
      rest.erase(0, cut);
      if (widthOf(ellipsis + rest) <= width)
        return ellipsis + rest;
    } else {
      std::size_t cut = rest.size() - 1;
      // Walks back from the last byte to the first byte of the same character.
      while (cut > 0 && (static_cast<unsigned char>(rest[cut]) & 0xC0) == 0x80)
        --cut;
      rest.erase(cut);
      if (widthOf(rest + ellipsis) <= width)
        return rest + ellipsis;
    }
  }
  return ellipsis;
}

LRESULT CALLBACK ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam)
{
  ListData* data = ListOf(list);
  if (data == nullptr)
    return DefWindowProcA(list, message, wParam, lParam);
  switch (message) {
  case WM_PAINT: PaintList(list, *data); return 0;
  case WM_ERASEBKGND: return 1;
  case WM_SIZE: UpdateScrollBar(list, *data); return 0;
  case WM_SETFOCUS:
  // The row colours and the frame depend on the focus, so both messages need a repaint.
  case WM_KILLFOCUS: InvalidateRect(list, nullptr, TRUE); return 0;
  // Keeps the dialog's keyboard handling from taking the arrow keys and typed letters, which the
  // list uses itself.
  case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
  {
    // A click takes the focus even when it hits no row.
    SetFocus(list);
    const int index = RowAt(*data, GET_Y_LPARAM(lParam));
    if (index < 0)
      return 0;
    // The selection is reported before the activation, so the parent already knows the row when it
    // is told to act. With places set, one click is enough to activate.
    Select(list, *data, index, true);
    if (message == WM_LBUTTONDBLCLK || data->places)
      Notify(list, kListActivated);
    return 0;
  }
  case WM_MOUSEWHEEL:
  {
    const int steps = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
    // One wheel notch away from the user, a delta of 120, moves three rows up.
    ScrollTo(list, *data, data->top - 3 * steps);
    return 0;
  }
  case WM_VSCROLL:
  {
    const int visible = VisibleRows(list, *data);
    int top = data->top;
    switch (LOWORD(wParam)) {
    case SB_LINEUP: --top; break;
    case SB_LINEDOWN: ++top; break;
    case SB_PAGEUP: top -= visible; break;
    case SB_PAGEDOWN: top += visible; break;
    case SB_TOP: top = 0; break;
    // One past the last row; ScrollTo brings this and the other overshoots here back into range.
    case SB_BOTTOM: top = static_cast<int>(data->rows.size()); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: top = static_cast<short>(HIWORD(wParam)); break;
    default: break;
    }
    ScrollTo(list, *data, top);
    return 0;
  }
  case WM_KEYDOWN:
  {
    const int visible = VisibleRows(list, *data);
    const int count = static_cast<int>(data->rows.size());
    const int at = data->selected;
    switch (wParam) {
    // With no selection, at is -1: up and down both go to the first row.
    case VK_UP: Select(list, *data, at < 0 ? 0 : at - 1, true); return 0;
    case VK_DOWN: Select(list, *data, at + 1, true); return 0;
    // A page moves one row less than fits, so a row of the old page stays in view: 6 rows when 7
    // are visible.
    case VK_PRIOR: Select(list, *data, at - std::max(1, visible - 1), true); return 0;
    // No selection counts as row 0 here, so the first press goes to row 6 when 7 are visible.
    case VK_NEXT: Select(list, *data, std::max(at, 0) + std::max(1, visible - 1), true); return 0;
    case VK_HOME: Select(list, *data, 0, true); return 0;
    case VK_END: Select(list, *data, count - 1, true); return 0;
    default: break;
    }
    break;
  }
  case WM_CHAR: TypeAhead(list, *data, wParam); return 0;
  default: break;
  }
  return DefWindowProcA(list, message, wParam, lParam);
}

}  // namespace dialogs
}  // namespace platform
