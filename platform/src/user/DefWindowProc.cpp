/*
 * Supplies the default answer to window messages: text, frame and client sizes, hit tests,
 * painting, cursor, activation and control colours; other messages return 0. What a case needs
 * from a Window is read under Lock(), and the lock is released before a message is sent or the
 * presenter is told, because either may run code that changes or destroys the window. For that
 * reason handles and copied values, not Window pointers, are carried past the locked part. Several
 * cases work by sending further messages, to the window itself, its parent or its children.
 */
#include "../present/Presenter.h"
#include "Desktop.h"
#include "NonClient.h"

#include "win32/Cursors.h"

#include <algorithm>
#include <cstring>

using namespace platform::user;

namespace {

HBRUSH ClassBrush(HWND window)
{
  Guard guard = Lock();
  Window* found = Find(window);
  if (found == nullptr)
    return nullptr;
  HBRUSH brush = found->windowClass->info.hbrBackground;
  // The offset of one keeps colour index 0 apart from "no brush". COLOR_WINDOW is 5, so a class
  // that gives COLOR_WINDOW + 1 stores 6 and gets the brush of colour 5.
  const std::uintptr_t value = reinterpret_cast<std::uintptr_t>(brush);
  // Small values name a system colour plus one.
  if (value != 0 && value <= COLOR_MENUBAR + 1)
    return GetSysColorBrush(static_cast<int>(value - 1));
  return brush;
}

// Works inwards from the whole window to the client area, then sorts what is left of the frame;
// whatever matches no part is border.
LRESULT HitTest(HWND window, LPARAM lParam)
{
  Guard guard = Lock();
  Window* found = Find(window);
  if (found == nullptr)
    return HTNOWHERE;
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  const RECT outer = ScreenRect(*found);
  if (!PtInRect(&outer, point))
    return HTNOWHERE;
  const POINT origin = ClientScreenOrigin(*found);
  const RECT client{origin.x, origin.y, origin.x + ClientWidth(*found), origin.y + ClientHeight(*found)};
  if (PtInRect(&client, point))
    return HTCLIENT;
  const RECT insets = FrameInsets(found->style, found->exStyle);
  // The vertical bar is sought only along the client's height and the horizontal one only along
  // its width, so the corner where they meet counts as border.
  if ((found->style & WS_VSCROLL) && point.x >= client.right && point.x < outer.right - (insets.right - 17) &&
      point.y >= client.top && point.y < client.bottom)
    return HTVSCROLL;
  if ((found->style & WS_HSCROLL) && point.y >= client.bottom && point.x >= client.left && point.x < client.right)
    return HTHSCROLL;
  // The left inset serves as the thickness of the top border. With a left inset of 4, a top inset
  // of 23 and the window's top at 100, rows 100 to 103 are border and 104 to 122 caption.
  if ((found->style & WS_CAPTION) == WS_CAPTION && point.y < client.top && point.y >= outer.top + insets.left)
    return HTCAPTION;
  return HTBORDER;
}

// WM_PRINT: the window draws itself (and, when asked, its visible children) into the context.
void Print(HWND window, HDC dc, LPARAM flags)
{
  if ((flags & PRF_CHECKVISIBLE) && !IsWindowVisible(window))
    return;
  if (flags & PRF_ERASEBKGND)
    SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  if (flags & PRF_CLIENT)
    SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), flags);
  if (!(flags & PRF_CHILDREN))
    return;
  // Collected under the lock and drawn after it is released, since drawing sends messages. A copy
  // also stays valid if a child's procedure changes the list.
  std::vector<std::pair<HWND, POINT>> children;
  {
    Guard guard = Lock();
    Window* found = Find(window);
    if (found == nullptr)
      return;
    // Bottom to top, so that upper children cover lower ones.
    for (auto it = found->children.rbegin(); it != found->children.rend(); ++it) {
      Window* child = Find(*it);
      if (child == nullptr || !(child->style & WS_VISIBLE))
        continue;
      const RECT insets = FrameInsets(child->style, child->exStyle);
      // The child's client corner in the parent's client coordinates, which is where the context's
      // origin lies.
      children.emplace_back(*it, POINT{child->rect.left + insets.left, child->rect.top + insets.top});
    }
  }
  for (const auto& child : children) {
    POINT previous{0, 0};
    // Makes the child's client corner the origin, so the child draws as if the context were its
    // own.
    OffsetViewportOrgEx(dc, child.second.x, child.second.y, &previous);
    // Saved after the shift, so RestoreDC undoes the clipping but returns to the shifted origin;
    // that is why the old origin is put back separately below.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, 0, 0, 0x3FFFFFFF, 0x3FFFFFFF);
    RECT client{};
    GetClientRect(child.first, &client);
    IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
    // The child's own WS_VISIBLE was checked above. IsWindowVisible also looks at the ancestors,
    // so with the flag left in, the children of a hidden window would be missing from its print.
    SendMessageA(child.first, WM_PRINT, reinterpret_cast<WPARAM>(dc), flags & ~PRF_CHECKVISIBLE);
    RestoreDC(dc, saved);
    SetViewportOrgEx(dc, previous.x, previous.y, nullptr);
  }
}

}  // namespace

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_NCCREATE:
  {
    // The window takes its text here, so a procedure that keeps this message to itself leaves the
    // text unset. A missing name gives an empty text.
    const CREATESTRUCTA* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    Guard guard = Lock();
    if (Window* found = Find(window))
      found->text = (create && create->lpszName) ? create->lpszName : "";
    return TRUE;
  }
  case WM_NCCALCSIZE:
  {
    if (wParam != FALSE || lParam == 0)
      return 0;
    RECT* rect = reinterpret_cast<RECT*>(lParam);
    Guard guard = Lock();
    if (Window* found = Find(window)) {
      const RECT insets = FrameInsets(found->style, found->exStyle);
      rect->left += insets.left;
      rect->top += insets.top;
      // A frame wider than the window leaves an empty client area, not an inverted one: from 0 to
      // 6 with insets of 4 on both sides, left becomes 4 and right stays at 4 rather than 2.
      rect->right = std::max(rect->left, rect->right - insets.right);
      rect->bottom = std::max(rect->top, rect->bottom - insets.bottom);
    }
    return 0;
  }
  case WM_NCHITTEST: return HitTest(window, lParam);
  case WM_NCLBUTTONDOWN:
    if (wParam == HTVSCROLL || wParam == HTHSCROLL)
      TrackScrollBar(window, wParam == HTVSCROLL ? SB_VERT : SB_HORZ,
                     POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    return 0;
  case WM_SETCURSOR:
  {
    // A parent that sets the cursor decides for its children.
    HWND parent = nullptr;
    {
      Guard guard = Lock();
      if (Window* found = Find(window))
        parent = found->parent;
    }
    // A parent that also leaves this to the default asks its own parent first, so the question
    // climbs to the top and the outermost window that sets a cursor wins.
    if (parent != nullptr && SendMessageA(parent, WM_SETCURSOR, wParam, lParam))
      return TRUE;
    // Asked on behalf of a child, a window sets no cursor of its own.
    if (LOWORD(lParam) != HTCLIENT || reinterpret_cast<HWND>(wParam) != window)
      return FALSE;
    HCURSOR cursor = nullptr;
    {
      Guard guard = Lock();
      if (Window* found = Find(window))
        cursor = found->windowClass->info.hCursor;
    }
    if (cursor == nullptr)
      return FALSE;
    SetCursor(cursor);
    return TRUE;
  }
  case WM_ERASEBKGND:
  {
    // Returning 0 says the background was not erased, which BeginPaint passes on to the painter in
    // fErase.
    HBRUSH brush = ClassBrush(window);
    if (brush == nullptr || wParam == 0)
      return 0;
    RECT client{};
    GetClientRect(window, &client);
    FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
    return 1;
  }
  case WM_PAINT:
  {
    // Nothing is drawn, but the pair marks the window as painted; without it WM_PAINT would keep
    // coming.
    PAINTSTRUCT paint{};
    if (BeginPaint(window, &paint))
      EndPaint(window, &paint);
    return 0;
  }
  case WM_PRINT: Print(window, reinterpret_cast<HDC>(wParam), lParam); return 0;
  case WM_SETTEXT:
  {
    bool topLevel = false;
    {
      Guard guard = Lock();
      Window* found = Find(window);
      if (found == nullptr)
        return FALSE;
      found->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
      topLevel = found->parent == nullptr;
    }
    // Called after the lock is released, because WindowChanged takes it itself and may send
    // messages. Child windows have no X window, so no title to renew.
    if (topLevel)
      platform::present::WindowChanged(window);
    return TRUE;
  }
  case WM_GETTEXT:
  {
    char* buffer = reinterpret_cast<char*>(lParam);
    if (buffer == nullptr || wParam == 0)
      return 0;
    Guard guard = Lock();
    Window* found = Find(window);
    if (found == nullptr)
      return 0;
    // wParam counts the terminator: "Settings" with 5 gives "Sett" and returns 4. Zero was turned
    // away above, so the subtraction cannot wrap.
    const std::size_t count = std::min<std::size_t>(found->text.size(), wParam - 1);
    std::memcpy(buffer, found->text.data(), count);
    buffer[count] = '\0';
    return static_cast<LRESULT>(count);
  }
  case WM_GETTEXTLENGTH:
  {
    Guard guard = Lock();
    Window* found = Find(window);
    return found == nullptr ? 0 : static_cast<LRESULT>(found->text.size());
  }
  case WM_CLOSE: DestroyWindow(window); return 0;
  case WM_WINDOWPOSCHANGED:
  {
    const WINDOWPOS* position = reinterpret_cast<const WINDOWPOS*>(lParam);
    if (position == nullptr)
      return 0;
    RECT client{};
    GetClientRect(window, &client);
    // WM_MOVE reports the client area's corner, not the window's, so the insets are added to the
    // rect.
    POINT corner{0, 0};
    {
      Guard guard = Lock();
      Window* found = Find(window);
      if (found == nullptr)
        return 0;
      const RECT insets = FrameInsets(found->style, found->exStyle);
      corner = POINT{found->rect.left + insets.left, found->rect.top + insets.top};
    }
    if (!(position->flags & SWP_NOMOVE))
      SendMessageA(window, WM_MOVE, 0, MAKELPARAM(corner.x, corner.y));
    // A frame change can alter the client area while the window keeps its size, so it is reported
    // as a resize as well.
    if (!(position->flags & SWP_NOSIZE) || (position->flags & SWP_FRAMECHANGED))
      SendMessageA(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    return 0;
  }
  case WM_ACTIVATE:
    if (LOWORD(wParam) != WA_INACTIVE) {
      HWND focus = GetFocus();
      // If the focus is already on the window or inside it, it stays there; otherwise activation
      // would take it away from the control in use.
      if (focus != window && !IsChild(window, focus))
        SetFocus(FocusOnActivation(window));
    }
    return 0;
  case WM_MOUSEACTIVATE: return MA_ACTIVATE;
  case WM_NCACTIVATE: return TRUE;
  case WM_MOUSEWHEEL:
  case WM_MOUSEHWHEEL:
  case WM_CONTEXTMENU:
  {
    // Passed up to the parent.
    HWND parent = nullptr;
    {
      Guard guard = Lock();
      if (Window* found = Find(window))
        parent = found->parent;
    }
    // The parent's default handling passes it on in turn, until a procedure deals with it or a
    // window without a parent returns 0.
    return parent != nullptr ? SendMessageA(parent, message, wParam, lParam) : 0;
  }
  case WM_CTLCOLOREDIT:
  case WM_CTLCOLORLISTBOX:
    SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
    // The colours set in the context apply to the control's text; the returned brush fills the
    // background behind it, so both use the same system colour.
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
  case WM_CTLCOLORMSGBOX:
  case WM_CTLCOLORBTN:
  case WM_CTLCOLORDLG:
  case WM_CTLCOLORSCROLLBAR:
  case WM_CTLCOLORSTATIC:
    SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
  default: return 0;
  }
}
