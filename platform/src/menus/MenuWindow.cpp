/*
 * Runs a popup menu with its own windows and message pump. Entries are copied from the HMENU when
 * a level opens, then measured, painted and hit-tested from that copy. TrackMenuWindow keeps a
 * Loop on its stack and publishes it through t_loop so the window procedure can find the level it
 * paints. Keyboard and mouse handlers change the stack of levels, the hot entry or the done flag,
 * until a choice, a dismissal or the loss of the owner ends the pump. The root window takes the
 * mouse capture, so points are matched to levels in screen coordinates.
 */
#include "MenuWindow.h"

#include "../user/Monitors.h"

#include "win32/GdiText.h"
#include "win32/Input.h"
#include "win32/Windows.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

namespace platform {
namespace menus {
namespace {

const char kMenuClass[] = "#32768";
constexpr int kBorder = 2;
constexpr int kCheckColumn = 22;
constexpr int kArrowColumn = 18;
constexpr int kSeparatorHeight = 7;

struct Entry
{
  std::string text;         // before a tab
  std::string accelerator;  // after a tab, drawn on the right
  UINT type = 0;
  UINT state = 0;
  HMENU submenu = nullptr;
  RECT rect{};  // client coordinates of the level's window
};

// One open popup. The entries are a snapshot read as it opens, and an index into them is also the
// item's position in the menu.
struct Level
{
  HMENU menu = nullptr;
  HWND window = nullptr;
  std::vector<Entry> entries;
  // Index of the highlighted entry, or -1 for none.
  int hot = -1;
};

struct Loop
{
  HWND owner = nullptr;
  UINT flags = 0;
  // Root first, deepest last. The key and mouse handlers rely on at least one level, and the pump
  // calls them only while this is not empty.
  std::vector<Level> levels;
  bool done = false;
  bool chosen = false;
  PLATFORMMENUCHOICE choice{nullptr, 0};
  POINT opened{0, 0};
  // Set once the mouse has gone more than 2 pixels from opened, and never cleared; until then
  // hovering highlights nothing.
  bool moved = false;
  bool pressedInside = false;
};

// Points at the running Loop on TrackMenuWindow's stack, null when no menu is up on this thread.
thread_local Loop* t_loop = nullptr;

HFONT MenuFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

// Greyed entries count as selectable, so the arrow keys stop on them although Choosable refuses to
// pick them.
bool Selectable(const Entry& e) { return !(e.type & MFT_SEPARATOR); }
bool Choosable(const Entry& e) { return Selectable(e) && !(e.state & MFS_GRAYED) && e.submenu == nullptr; }

std::vector<Entry> ReadEntries(HMENU menu)
{
  std::vector<Entry> entries;
  const int count = std::min(GetMenuItemCount(menu), 1000);
  for (int i = 0; i < count; ++i) {
    char text[512] = {};
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = sizeof text;
    Entry entry;
    if (GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info)) {
      entry.type = info.fType;
      entry.state = info.fState;
      entry.submenu = info.hSubMenu;
      const std::string whole = text;
      // With "&Save", a tab and "Ctrl+S", the text is "&Save" and the accelerator "Ctrl+S";
      // without a tab, substr(0, npos) takes the whole string.
      const std::size_t tab = whole.find('\t');
      entry.text = whole.substr(0, tab);
      if (tab != std::string::npos)
        entry.accelerator = whole.substr(tab + 1);
    }
    // A failed read still adds a blank entry, so that index and menu position stay equal for
    // Choose.
    entries.push_back(entry);
  }
  return entries;
}

// Lays the entries out; answers the window size.
SIZE LayOut(std::vector<Entry>& entries)
{
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, MenuFont());
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  const int itemHeight = std::max<int>(20, metrics.tmHeight + 6);
  int textWidth = 40, acceleratorWidth = 0;
  for (const Entry& e : entries) {
    RECT r{0, 0, 0, 0};
    DrawTextA(dc, e.text.c_str(), static_cast<int>(e.text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
    textWidth = std::max<int>(textWidth, r.right);
    if (!e.accelerator.empty()) {
      SIZE size{};
      GetTextExtentPoint32A(dc, e.accelerator.c_str(), static_cast<int>(e.accelerator.size()), &size);
      acceleratorWidth = std::max<int>(acceleratorWidth, size.cx + 16);
    }
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  // A widest text of 100 pixels and no accelerator give 4 + 22 + 100 + 0 + 18 = 144.
  const int width = kBorder * 2 + kCheckColumn + textWidth + acceleratorWidth + kArrowColumn;
  int y = kBorder;
  for (Entry& e : entries) {
    const int h = (e.type & MFT_SEPARATOR) ? kSeparatorHeight : itemHeight;
    e.rect = RECT{kBorder, y, width - kBorder, y + h};
    y += h;
  }
  return SIZE{width, y + kBorder};
}

Level* LevelOf(Loop& loop, HWND window)
{
  for (Level& level : loop.levels)
    if (level.window == window)
      return &level;
  return nullptr;
}

void Line(HDC dc, int x0, int y0, int x1, int y1)
{
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
}

void PaintLevel(HWND window, HDC dc, const Level& level)
{
  RECT client{};
  GetClientRect(window, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_MENU));
  HBRUSH frame = GetSysColorBrush(COLOR_BTNSHADOW);
  const RECT edges[4] = {{0, 0, client.right, 1},
                         {0, client.bottom - 1, client.right, client.bottom},
                         {0, 0, 1, client.bottom},
                         {client.right - 1, 0, client.right, client.bottom}};
  for (const RECT& r : edges)
    FillRect(dc, &r, frame);
  HGDIOBJ oldFont = SelectObject(dc, MenuFont());
  SetBkMode(dc, TRANSPARENT);
  for (std::size_t i = 0; i < level.entries.size(); ++i) {
    const Entry& e = level.entries[i];
    RECT r = e.rect;
    if (e.type & MFT_SEPARATOR) {
      const int y = (r.top + r.bottom) / 2;
      RECT line{r.left + 2, y, r.right - 2, y + 1};
      FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
      continue;
    }
    const bool hot = static_cast<int>(i) == level.hot;
    if (hot)
      FillRect(dc, &r, GetSysColorBrush(COLOR_MENUHILIGHT));
    const COLORREF ink =
        (e.state & MFS_GRAYED) ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    SetTextColor(dc, ink);
    HPEN pen = CreatePen(PS_SOLID, 1, ink);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    const int middle = (r.top + r.bottom) / 2;
    if (e.state & MFS_CHECKED) {
      // A check mark in the left column.
      const int x = r.left + 6;
      // Two strokes one pixel apart make the mark thicker. For r.left 2 and middle 12 the first
      // runs from (8, 11) to (11, 14) and up to (18, 7).
      for (int t = 0; t < 2; ++t) {
        Line(dc, x, middle - 1 + t, x + 3, middle + 2 + t);
        Line(dc, x + 3, middle + 2 + t, x + 10, middle - 5 + t);
      }
    }
    RECT text{r.left + kCheckColumn, r.top, r.right - kArrowColumn, r.bottom};
    DrawTextA(dc, e.text.c_str(), static_cast<int>(e.text.size()), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (!e.accelerator.empty())
      DrawTextA(dc, e.accelerator.c_str(), static_cast<int>(e.accelerator.size()), &text,
                DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (e.submenu != nullptr) {
      // A small arrow pointing right.
      const int x = r.right - kArrowColumn + 6;
      // LineTo leaves out its end point, so the columns are 7, 5, 3 and 1 pixels tall.
      for (int k = 0; k < 4; ++k)
        Line(dc, x + k, middle - 3 + k, x + k, middle + 4 - k);
    }
    SelectObject(dc, oldPen);
    DeleteObject(pen);
  }
  SelectObject(dc, oldFont);
}

LRESULT CALLBACK MenuWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_PAINT:
  {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    // BeginPaint and EndPaint run even when no level matches, because they validate the window;
    // otherwise WM_PAINT would keep coming.
    if (t_loop != nullptr)
      if (const Level* level = LevelOf(*t_loop, window))
        PaintLevel(window, dc, *level);
    EndPaint(window, &paint);
    return 0;
  }
  case WM_ERASEBKGND: return 1;
  case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
  default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

void RegisterMenuClass()
{
  WNDCLASSA existing;
  if (GetClassInfoA(nullptr, kMenuClass, &existing))
    return;
  WNDCLASSA info{};
  info.style = CS_GLOBALCLASS | CS_SAVEBITS;
  info.lpfnWndProc = &MenuWindowProc;
  info.lpszClassName = kMenuClass;
  RegisterClassA(&info);
}

void Redraw(const Level& level) { InvalidateRect(level.window, nullptr, FALSE); }

// Closes levels from the deepest up until depth of them remain; 0 closes the whole menu. Unless
// TPM_NONOTIFY is set, a living owner hears of a level before its window goes.
void CloseFrom(Loop& loop, std::size_t depth)
{
  while (loop.levels.size() > depth) {
    Level& last = loop.levels.back();
    if (!(loop.flags & TPM_NONOTIFY) && IsWindow(loop.owner))
      SendMessageA(loop.owner, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(last.menu), 0);
    DestroyWindow(last.window);
    loop.levels.pop_back();
  }
}

// Opens a level for the menu with its corner at the screen point (kept on the screen; a
// submenu that does not fit to the right of its item goes to its left).
void Open(Loop& loop, HMENU menu, POINT at, const RECT* besideItem)
{
  // Sent before ReadEntries, so items the owner adds or changes in reply are in the snapshot. The
  // lParam is the new level's depth, 0 for the root.
  if (!(loop.flags & TPM_NONOTIFY) && IsWindow(loop.owner))
    SendMessageA(loop.owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), static_cast<LPARAM>(loop.levels.size()));
  Level level;
  level.menu = menu;
  level.entries = ReadEntries(menu);
  const SIZE size = LayOut(level.entries);
  // The work area of the screen that holds the point.
  const RECT screen = platform::user::WorkAreaNear(at);
  // On a screen ending at 1920, a submenu 144 wide at 1898 would reach 2042; with its item
  // starting at 1760 it goes to 1760 - 144 + 2 = 1618, overlapping the item by 2 pixels.
  if (at.x + size.cx > screen.right)
    at.x = besideItem != nullptr ? besideItem->left - size.cx + 2 : screen.right - size.cx;
  if (at.y + size.cy > screen.bottom)
    at.y = screen.bottom - size.cy;
  // Clamped last, so a menu larger than the work area shows its top left part.
  at.x = std::max<LONG>(at.x, screen.left);
  at.y = std::max<LONG>(at.y, screen.top);
  HWND root = GetAncestor(loop.owner, GA_ROOT);
  level.window = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kMenuClass, "", WS_POPUP, at.x,
                                 at.y, size.cx, size.cy, root, nullptr, nullptr, nullptr);
  if (level.window == nullptr)
    return;
  // Must come before the window is shown: UpdateWindow paints at once, and the paint finds the
  // entries through levels.
  loop.levels.push_back(level);
  ShowWindow(level.window, SW_SHOWNA);
  UpdateWindow(level.window);
}

void OpenSubmenu(Loop& loop, std::size_t depth, bool selectFirst)
{
  Level& level = loop.levels[depth];
  if (level.hot < 0)
    return;
  const Entry& entry = level.entries[static_cast<std::size_t>(level.hot)];
  if (entry.submenu == nullptr || (entry.state & MFS_GRAYED))
    return;
  // Keeps a submenu that is already open while the mouse moves over its item, rather than closing
  // and reopening it.
  if (loop.levels.size() > depth + 1 && loop.levels[depth + 1].menu == entry.submenu)
    return;
  CloseFrom(loop, depth + 1);
  // Copied because Open grows levels, which may move the Level and leave the references above
  // dangling.
  RECT item = entry.rect;
  MapWindowPoints(level.window, nullptr, reinterpret_cast<POINT*>(&item), 2);
  Open(loop, entry.submenu, POINT{item.right - 2, item.top - kBorder}, &item);
  // The size check covers a submenu window that could not be created.
  if (selectFirst && loop.levels.size() > depth + 1) {
    Level& opened = loop.levels.back();
    for (std::size_t i = 0; i < opened.entries.size(); ++i)
      if (Selectable(opened.entries[i])) {
        opened.hot = static_cast<int>(i);
        Redraw(opened);
        break;
      }
  }
}

// An entry with a submenu opens it, a separator or greyed one leaves the menu running, and the
// rest end the pump with menu and position recorded.
void Choose(Loop& loop, std::size_t depth, int index)
{
  Level& level = loop.levels[depth];
  const Entry& entry = level.entries[static_cast<std::size_t>(index)];
  if (entry.submenu != nullptr) {
    level.hot = index;
    Redraw(level);
    OpenSubmenu(loop, depth, true);
    return;
  }
  if (!Choosable(entry))
    return;
  loop.chosen = true;
  loop.choice = PLATFORMMENUCHOICE{level.menu, static_cast<UINT>(index)};
  loop.done = true;
}

void Step(Loop& loop, int direction)
{
  Level& level = loop.levels.back();
  const int count = static_cast<int>(level.entries.size());
  if (count == 0)
    return;
  int at = level.hot;
  for (int tries = 0; tries < count; ++tries) {
    // With 5 entries, going up from 0 gives (0 - 1 + 5) % 5 = 4; adding count keeps the operand
    // from going negative. With nothing hot, down starts at the first entry and up at the last.
    at = at < 0 ? (direction > 0 ? 0 : count - 1) : (at + direction + count) % count;
    if (Selectable(level.entries[static_cast<std::size_t>(at)])) {
      level.hot = at;
      Redraw(level);
      return;
    }
  }
}

WCHAR Mnemonic(const std::string& text)
{
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&')
      continue;
    // A doubled & stands for a plain one, so in "Save && E&xit" the pair is skipped and the answer
    // is x.
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return static_cast<WCHAR>(std::tolower(static_cast<unsigned char>(text[i + 1])));
  }
  return 0;
}

void Typed(Loop& loop, WPARAM character)
{
  // Control characters and those beyond ASCII are ignored, which also keeps wanted apart from the
  // 0 that Mnemonic gives for none.
  if (character > 0x7F || character < 0x20)
    return;
  const WCHAR wanted = static_cast<WCHAR>(std::tolower(static_cast<int>(character)));
  const std::size_t depth = loop.levels.size() - 1;
  Level& level = loop.levels[depth];
  // The mnemonic first, then the first letter; several first letters cycle.
  for (std::size_t i = 0; i < level.entries.size(); ++i)
    if (Selectable(level.entries[i]) && Mnemonic(level.entries[i].text) == wanted) {
      Choose(loop, depth, static_cast<int>(i));
      return;
    }
  std::vector<int> matches;
  for (std::size_t i = 0; i < level.entries.size(); ++i) {
    const std::string& text = level.entries[i].text;
    const std::size_t first = text.find_first_not_of('&');
    if (Selectable(level.entries[i]) && first != std::string::npos &&
        std::tolower(static_cast<unsigned char>(text[first])) == wanted)
      matches.push_back(static_cast<int>(i));
  }
  if (matches.size() == 1) {
    Choose(loop, depth, matches.front());
  } else if (!matches.empty()) {
    // The list is in rising order, as upper_bound needs. For matches 1, 4 and 6, hot 4 goes to 6,
    // hot 6 wraps to 1 and hot -1 starts at 1.
    auto next = std::upper_bound(matches.begin(), matches.end(), level.hot);
    level.hot = next == matches.end() ? matches.front() : *next;
    Redraw(level);
  }
}

void Key(Loop& loop, const MSG& message)
{
  const std::size_t depth = loop.levels.size() - 1;
  switch (message.wParam) {
  case VK_DOWN: Step(loop, 1); return;
  case VK_UP: Step(loop, -1); return;
  case VK_RIGHT: OpenSubmenu(loop, depth, true); return;
  case VK_LEFT:
    if (depth > 0)
      CloseFrom(loop, depth);
    return;
  case VK_ESCAPE:
    if (depth > 0)
      CloseFrom(loop, depth);
    else
      loop.done = true;
    return;
  case VK_RETURN:
  case VK_SPACE:
    if (loop.levels[depth].hot >= 0)
      Choose(loop, depth, loop.levels[depth].hot);
    return;
  case VK_MENU:
  case VK_F10: loop.done = true; return;
  // Turns a letter key into a character message, which the pump hands to Typed.
  default: TranslateMessage(&message); return;
  }
}

// The level and entry under a screen point; false outside every level.
bool Hit(Loop& loop, POINT screen, std::size_t* depth, int* index)
{
  // Deepest first, because a submenu can overlap its parent and was opened on top of it.
  for (std::size_t d = loop.levels.size(); d-- > 0;) {
    const Level& level = loop.levels[d];
    RECT rect{};
    GetWindowRect(level.window, &rect);
    if (!PtInRect(&rect, screen))
      continue;
    *depth = d;
    *index = -1;
    POINT local = screen;
    ScreenToClient(level.window, &local);
    for (std::size_t i = 0; i < level.entries.size(); ++i)
      if (PtInRect(&level.entries[i].rect, local))
        *index = static_cast<int>(i);
    return true;
  }
  return false;
}

void Mouse(Loop& loop, const MSG& message)
{
  POINT screen{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
  // With the capture held, coordinates are relative to the root window even when the pointer is
  // over a submenu, so they go through the screen.
  ClientToScreen(message.hwnd, &screen);
  if (std::abs(screen.x - loop.opened.x) > 2 || std::abs(screen.y - loop.opened.y) > 2)
    loop.moved = true;
  std::size_t depth = 0;
  int index = -1;
  const bool inside = Hit(loop, screen, &depth, &index);
  switch (message.message) {
  case WM_MOUSEMOVE:
    if (!inside || !loop.moved)
      return;
    if (loop.levels[depth].hot != index) {
      loop.levels[depth].hot = index;
      Redraw(loop.levels[depth]);
    }
    if (index >= 0 && loop.levels[depth].entries[static_cast<std::size_t>(index)].submenu != nullptr)
      OpenSubmenu(loop, depth, false);
    else
      CloseFrom(loop, depth + 1);
    return;
  case WM_LBUTTONDOWN:
  case WM_RBUTTONDOWN:
  case WM_MBUTTONDOWN:
    if (!inside) {
      loop.done = true;
      return;
    }
    loop.pressedInside = true;
    return;
  case WM_LBUTTONUP:
  case WM_RBUTTONUP:
    // The release of the press that opened the menu chooses nothing until the mouse moved.
    if (inside && index >= 0 && (loop.pressedInside || loop.moved))
      Choose(loop, depth, index);
    return;
  default: return;
  }
}

}  // namespace

bool TrackMenuWindow(HMENU menu, UINT flags, int x, int y, HWND owner, PLATFORMMENUCHOICE* choice)
{
  if (t_loop != nullptr)
    return false;  // one menu at a time on a thread
  RegisterMenuClass();
  Loop loop;
  loop.owner = owner;
  loop.flags = flags;
  GetCursorPos(&loop.opened);
  // Published before Open, whose first paint needs it, and cleared after CloseFrom; leaving it set
  // would point into a dead stack frame and refuse later menus.
  t_loop = &loop;
  if (!(flags & TPM_NONOTIFY))
    SendMessageA(owner, WM_ENTERMENULOOP, TRUE, 0);
  Open(loop, menu, POINT{x, y}, nullptr);
  if (!loop.levels.empty())
    SetCapture(loop.levels.front().window);
  MSG message{};
  while (!loop.done && !loop.levels.empty()) {
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got == 0) {
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    if (got < 0 || !IsWindow(owner))
      break;
    const UINT m = message.message;
    // Keys are handled here and not dispatched, so the focused window does not act on them; key
    // releases are dropped likewise.
    if (m == WM_KEYDOWN || m == WM_SYSKEYDOWN) {
      Key(loop, message);
    } else if (m == WM_CHAR || m == WM_SYSCHAR) {
      Typed(loop, message.wParam);
    } else if (m == WM_KEYUP || m == WM_SYSKEYUP) {
      // taken by the menu
    } else if (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST && LevelOf(loop, message.hwnd) != nullptr) {
      Mouse(loop, message);
    } else if (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) {
      // Another window had the mouse (the capture was taken away): the menu closes on a press.
      if (m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN)
        loop.done = true;
    } else {
      DispatchMessageA(&message);
    }
    // Takes the capture back once a button is released, if another window had taken it, so that
    // later mouse messages reach the menu again.
    if (!loop.levels.empty() && GetCapture() != loop.levels.front().window && !loop.done &&
        (m == WM_LBUTTONUP || m == WM_RBUTTONUP))
      SetCapture(loop.levels.front().window);
  }
  if (!loop.levels.empty() && GetCapture() == loop.levels.front().window)
    ReleaseCapture();
  CloseFrom(loop, 0);
  if (!(flags & TPM_NONOTIFY) && IsWindow(owner))
    SendMessageA(owner, WM_EXITMENULOOP, TRUE, 0);
  t_loop = nullptr;
  if (loop.chosen)
    *choice = loop.choice;
  return loop.chosen;
}

}  // namespace menus
}  // namespace platform
