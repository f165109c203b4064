// The "Edit" class: a line (or lines) of text with a selection.
#include "ControlSupport.h"

#include <algorithm>
#include <cctype>

namespace platform {
namespace controls {
namespace {

// Both offsets stay within 0 and text.size(), and whatever replaces the text must reset them too,
// since the editing and painting code index with them unchecked.
struct EditState
{
  std::string text;
  // Byte offsets; the caret is at caret, the selection runs between anchor and caret.
  std::size_t anchor = 0;
  std::size_t caret = 0;
  // Counted in bytes of UTF-8, not in characters.
  std::size_t limit = 30000;
  HFONT font = nullptr;
  int scroll = 0;  // pixels of a single line's text scrolled out on the left, to keep the caret in view
};

UINT StyleOf(HWND window) { return static_cast<UINT>(GetWindowLongA(window, GWL_STYLE)); }

// The caret may lie on either side of the anchor: anchor 7 and caret 3 give the range from 3 up
// to, not including, 7.
std::size_t SelectionStart(EditState const& state) { return std::min(state.anchor, state.caret); }
std::size_t SelectionEnd(EditState const& state) { return std::max(state.anchor, state.caret); }

// Call this after text and offsets are final: both notifications are sent synchronously, and the
// parent may read the control from inside them.
void Changed(HWND window)
{
  InvalidateRect(window, nullptr, TRUE);
  NotifyCommand(window, EN_UPDATE);
  NotifyCommand(window, EN_CHANGE);
}

// A UTF-8 sequence is never split: offsets move over whole characters.
std::size_t PreviousCharacter(std::string const& text, std::size_t offset)
{
  if (offset == 0)
    return 0;
  --offset;
  // Continuation bytes have the form 10xxxxxx. In the bytes 61 C3 A9, offset 3 first drops to 2,
  // which holds A9, and then to 1, where the character starts.
  while (offset > 0 && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80)
    --offset;
  return offset;
}

std::size_t NextCharacter(std::string const& text, std::size_t offset)
{
  if (offset >= text.size())
    return text.size();
  ++offset;
  // Skips the continuation bytes after the lead byte, so in 61 C3 A9 offset 1 goes to 3.
  while (offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80)
    ++offset;
  return offset;
}

// Replaces the selection; false (and nothing changes) when the result would pass the limit.
bool ReplaceSelection(HWND window, EditState& state, std::string const& insert)
{
  std::size_t const start = SelectionStart(state);
  std::size_t const end = SelectionEnd(state);
  std::string piece = insert;
  // A single line drops line breaks before the limit is checked, so "a\r\nb" counts and is stored
  // as "ab".
  if (!(StyleOf(window) & ES_MULTILINE))
    piece.erase(std::remove_if(piece.begin(), piece.end(), [](char c) { return c == '\r' || c == '\n'; }), piece.end());
  // Selected bytes make room for the new ones: 10 bytes with 4 selected keep 6, so under a limit
  // of 10 an insert of 4 fits and one of 5 is refused.
  std::size_t const kept = state.text.size() - (end - start);
  if (kept + piece.size() > state.limit) {
    NotifyCommand(window, EN_MAXTEXT);
    return false;
  }
  // Nothing to remove or add, so the parent gets no change notification. Backspace at the start of
  // the text ends here.
  if (piece.empty() && start == end)
    return true;
  state.text.replace(start, end - start, piece);
  // The selection collapses behind the inserted text. This must precede Changed, as the old
  // offsets may lie past the new end.
  state.anchor = state.caret = start + piece.size();
  Changed(window);
  return true;
}

void MoveCaret(HWND window, EditState& state, std::size_t to, bool extend)
{
  state.caret = to;
  // Leaving the anchor behind is what makes or extends a selection.
  if (!extend)
    state.anchor = to;
  InvalidateRect(window, nullptr, TRUE);
}

void OnChar(HWND window, EditState& state, WPARAM character)
{
  UINT const style = StyleOf(window);
  // Handled ahead of the read-only test, because selecting does not alter the text.
  if (character == 1)  // Ctrl+A
  {
    state.anchor = 0;
    state.caret = state.text.size();
    InvalidateRect(window, nullptr, TRUE);
    return;
  }
  if (style & ES_READONLY)
    return;
  if (character == VK_BACK) {
    // With no selection, one is made over the character before the caret, so that deleting it and
    // deleting a selection share one path.
    if (state.anchor == state.caret)
      state.anchor = PreviousCharacter(state.text, state.caret);
    ReplaceSelection(window, state, std::string());
    return;
  }
  if (character == VK_RETURN) {
    // Enter becomes text only with both styles set; otherwise it is swallowed here.
    if ((style & ES_MULTILINE) && (style & ES_WANTRETURN))
      ReplaceSelection(window, state, "\r\n");
    return;
  }
  // Other control codes are dropped; a tab is let through as text in a multiline box.
  if (character < 0x20 && !(character == VK_TAB && (style & ES_MULTILINE)))
    return;
  if ((style & ES_NUMBER) && (character < '0' || character > '9'))
    return;
  // The character code is a Unicode code point: stored as UTF-8.
  std::string bytes;
  unsigned long const code = static_cast<unsigned long>(character);
  if (code < 0x80)
    bytes += static_cast<char>(code);
  else if (code < 0x800) {
    // Two bytes: U+00E9 gives C3 from its upper bits and A9 from its low six.
    bytes += static_cast<char>(0xC0 | (code >> 6));
    bytes += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000 && (code < 0xD800 || code > 0xDFFF)) {
    // Three bytes: U+20AC gives E2 82 AC. Surrogates and codes from 0x10000 up fall to the last
    // branch and are ignored.
    bytes += static_cast<char>(0xE0 | (code >> 12));
    bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    bytes += static_cast<char>(0x80 | (code & 0x3F));
  } else
    return;
  ReplaceSelection(window, state, bytes);
}

// Answers true when the key is consumed; on false, EditProc hands the message to the default
// procedure.
bool OnKeyDown(HWND window, EditState& state, WPARAM key)
{
  bool const shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  switch (key) {
  case VK_LEFT:
    // Without Shift an arrow key first collapses a selection to its edge: with anchor 2 and caret
    // 6, Left goes to 2 and Right to 6.
    if (!shift && state.anchor != state.caret)
      MoveCaret(window, state, SelectionStart(state), false);
    else
      MoveCaret(window, state, PreviousCharacter(state.text, state.caret), shift);
    return true;
  case VK_RIGHT:
    if (!shift && state.anchor != state.caret)
      MoveCaret(window, state, SelectionEnd(state), false);
    else
      MoveCaret(window, state, NextCharacter(state.text, state.caret), shift);
    return true;
  case VK_HOME: MoveCaret(window, state, 0, shift); return true;
  case VK_END: MoveCaret(window, state, state.text.size(), shift); return true;
  case VK_DELETE:
    // The key still counts as handled, though nothing is deleted.
    if (StyleOf(window) & ES_READONLY)
      return true;
    if (state.anchor == state.caret)
      state.anchor = NextCharacter(state.text, state.caret);
    ReplaceSelection(window, state, std::string());
    return true;
  default: return false;
  }
}

// The character boundary nearest to x (client coordinates) on a single line.
std::size_t OffsetAt(HWND window, EditState const& state, int x)
{
  HDC dc = GetDC(window);
  if (!dc)
    return state.text.size();
  HGDIOBJ oldFont = SelectObject(dc, DrawingFont(state.font));
  std::size_t best = 0;
  // Starts with offset 0, whose edge lies one pixel inside the box.
  int bestDistance = x < 1 ? 1 - x : x - 1;
  // Offset 0 doubles as the end mark: once the full length has been measured, the step sets it to
  // 0 and the loop stops. Empty text yields 0 at once, so the body never runs.
  for (std::size_t offset = NextCharacter(state.text, 0); offset <= state.text.size() && offset > 0;
       offset = offset == state.text.size() ? 0 : NextCharacter(state.text, offset)) {
    SIZE extent{0, 0};
    GetTextExtentPoint32A(dc, state.text.c_str(), static_cast<int>(offset), &extent);
    int const edge = 1 + static_cast<int>(extent.cx);
    int const distance = x < edge ? edge - x : x - edge;
    // A tie goes to the later boundary: with edges at 1 and 11, x = 6 is 5 away from both and
    // picks the second.
    if (distance <= bestDistance) {
      best = offset;
      bestDistance = distance;
    }
  }
  SelectObject(dc, oldFont);
  ReleaseDC(window, dc);
  return best;
}

void Paint(HWND window, EditState& state)
{
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  if (!dc)
    return;
  UINT const style = StyleOf(window);
  bool const enabled = IsWindowEnabled(window) != FALSE;
  bool const plain = (style & ES_READONLY) || !enabled;
  // The defaults go into the DC before ParentBrush sends its colour message, so that the parent's
  // handler can replace them.
  SetTextColor(dc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  HBRUSH brush =
      ParentBrush(window, dc, plain ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, plain ? COLOR_BTNFACE : COLOR_WINDOW);
  // A disabled box's text is grey whatever colour its parent chose.
  if (!enabled)
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  RECT client;
  GetClientRect(window, &client);
  FillRect(dc, &client, brush);
  HGDIOBJ oldFont = SelectObject(dc, DrawingFont(state.font));
  SetBkMode(dc, TRANSPARENT);
  std::string shown = (style & ES_PASSWORD) ? std::string(state.text.size(), '*') : state.text;
  RECT textRect{client.left + 1, client.top, client.right - 1, client.bottom};
  UINT format = DT_NOPREFIX | ((style & ES_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER);
  if (style & ES_CENTER)
    format |= DT_CENTER;
  else if (style & ES_RIGHT)
    format |= DT_RIGHT;
  // A left-aligned single line is scrolled so that the caret stays inside the box, greyed or not,
  // and shows its caret and selection while it has the focus.
  bool const caretShown = !(style & (ES_MULTILINE | ES_CENTER | ES_RIGHT | ES_PASSWORD));
  // Measures with the font currently selected in dc, so it must be called before oldFont is put
  // back.
  auto const widthTo = [&](std::size_t offset) {
    SIZE extent{0, 0};
    GetTextExtentPoint32A(dc, shown.c_str(), static_cast<int>(std::min(offset, shown.size())), &extent);
    return static_cast<int>(extent.cx);
  };
  if (caretShown) {
    // The 3 pixels are the one-pixel inset on both sides and the caret's own width.
    int const room = std::max<int>(1, client.right - client.left - 3);
    int const caretX = widthTo(state.caret);
    int const whole = widthTo(shown.size());
    // Takes back scroll that shorter text no longer needs. With room 100 and scroll 150, text cut
    // to 120 pixels brings scroll down to 20 instead of leaving a gap on the right.
    state.scroll = std::min(state.scroll, std::max(0, whole - room));
    // Then scrolls just far enough to show the caret: with room 100 and scroll 0, a caret at 250
    // gives 150. Going back to offset 0 resets it to 0 through the next test.
    if (caretX - state.scroll > room)
      state.scroll = caretX - room;
    if (caretX < state.scroll)
      state.scroll = caretX;
    // Caret and selection positions below are measured from this shifted edge, which keeps them
    // aligned with the text.
    textRect.left -= state.scroll;
  }
  DrawTextA(dc, shown.c_str(), static_cast<int>(shown.size()), &textRect, format);
  if (caretShown && GetFocus() == window) {
    std::size_t const start = SelectionStart(state), end = SelectionEnd(state);
    // The selected bytes are drawn a second time, in highlight colours, over the text already
    // there.
    if (start < end) {
      RECT selected{textRect.left + widthTo(start), client.top + 2, textRect.left + widthTo(end), client.bottom - 2};
      FillRect(dc, &selected, GetSysColorBrush(COLOR_HIGHLIGHT));
      SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
      // The extra width on the right keeps DrawTextA from clipping the last glyph at the measured
      // edge.
      RECT piece{selected.left, client.top, selected.right + 4, client.bottom};
      DrawTextA(dc, shown.c_str() + start, static_cast<int>(end - start), &piece, format);
    }
    // The caret is a painted bar, not a system caret, so whatever moves it must also invalidate
    // the window.
    int const x = textRect.left + widthTo(state.caret);
    RECT caret{x, client.top + 3, x + 1, client.bottom - 3};
    FillRect(dc, &caret, GetSysColorBrush(COLOR_WINDOWTEXT));
  }
  SelectObject(dc, oldFont);
  EndPaint(window, &paint);
}

LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  EditState* state = TrackState<EditState>(window, message);
  // There is no state before WM_NCCREATE or once WM_NCDESTROY has deleted it; such messages get
  // default handling.
  if (!state)
    return DefWindowProcA(window, message, wParam, lParam);
  LRESULT result = 0;
  if (HandleFontMessage(window, state->font, message, wParam, lParam, result))
    return result;
  switch (message) {
  case WM_NCCREATE:
  {
    auto const* create = reinterpret_cast<CREATESTRUCTA const*>(lParam);
    if (create && create->lpszName)
      state->text = create->lpszName;
    state->anchor = state->caret = state->text.size();
    // Leaves the switch so that DefWindowProcA also sees WM_NCCREATE and creation can go on.
    break;
  }
  case WM_SETTEXT:
  {
    char const* text = reinterpret_cast<char const*>(lParam);
    std::string value = text ? text : "";
    // Text over the limit is refused whole, not shortened, and the old text stays.
    if (value.size() > state->limit)
      return FALSE;
    state->text = value;
    state->anchor = state->caret = 0;
    // The default procedure gets the text as well, so the window's own copy follows. The parent is
    // notified after both are updated.
    DefWindowProcA(window, message, wParam, lParam);
    Changed(window);
    return TRUE;
  }
  case WM_GETTEXT: return CopyText(state->text, reinterpret_cast<LPSTR>(lParam), static_cast<int>(wParam));
  case WM_GETTEXTLENGTH: return static_cast<LRESULT>(state->text.size());
  case WM_PAINT: Paint(window, *state); return 0;
  // Paint fills the entire client area, so a separate erase would only add flicker.
  case WM_ERASEBKGND: return 1;
  case WM_ENABLE: InvalidateRect(window, nullptr, TRUE); return 0;
  // Tells the dialog manager to leave characters and arrow keys to this control rather than use
  // them for navigation.
  case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  case WM_CHAR: OnChar(window, *state, wParam); return 0;
  case WM_KEYDOWN:
    if (OnKeyDown(window, *state, wParam))
      return 0;
    break;
  case WM_LBUTTONDOWN:
    if (GetFocus() != window)
      SetFocus(window);
    // A click with Shift held keeps the anchor and so extends the selection.
    MoveCaret(window, *state, OffsetAt(window, *state, GET_X_LPARAM(lParam)), (wParam & MK_SHIFT) != 0);
    return 0;
  case WM_LBUTTONDBLCLK:
    state->anchor = 0;
    state->caret = state->text.size();
    InvalidateRect(window, nullptr, TRUE);
    return 0;
  // Caret and selection show only with the focus, so gaining or losing it needs a repaint.
  case WM_SETFOCUS:
    InvalidateRect(window, nullptr, TRUE);
    NotifyCommand(window, EN_SETFOCUS);
    return 0;
  case WM_KILLFOCUS:
    InvalidateRect(window, nullptr, TRUE);
    NotifyCommand(window, EN_KILLFOCUS);
    return 0;
  case EM_GETSEL:
  {
    DWORD const start = static_cast<DWORD>(SelectionStart(*state));
    DWORD const end = static_cast<DWORD>(SelectionEnd(*state));
    if (wParam)
      *reinterpret_cast<DWORD*>(wParam) = start;
    if (lParam)
      *reinterpret_cast<DWORD*>(lParam) = end;
    // The result packs 16 bits of each offset: 3 and 7 give 0x00070003. Larger offsets come
    // through whole only by the pointers.
    return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end)));
  }
  case EM_SETSEL:
  {
    // -1 as start removes the selection; an end of -1 (or past the text) means the end.
    long long start = static_cast<long long>(static_cast<INT_PTR>(wParam));
    long long end = static_cast<long long>(lParam);
    long long const size = static_cast<long long>(state->text.size());
    if (start < 0) {
      state->anchor = state->caret;
    } else {
      // In a text of 10 bytes, 0 and -1 select everything, and 2 and 50 select from 2 to 10. A
      // start beyond the end is kept as an anchor after the caret.
      if (end < 0 || end > size)
        end = size;
      start = std::min(start, size);
      state->anchor = static_cast<std::size_t>(start);
      state->caret = static_cast<std::size_t>(end);
    }
    InvalidateRect(window, nullptr, TRUE);
    return 0;
  }
  case EM_REPLACESEL:
  {
    char const* text = reinterpret_cast<char const*>(lParam);
    ReplaceSelection(window, *state, text ? text : "");
    return 0;
  }
  // Zero asks for the largest limit. Text already longer than a new limit is not cut.
  case EM_SETLIMITTEXT: state->limit = wParam == 0 ? 0x7FFFFFFEu : static_cast<std::size_t>(wParam); return 0;
  case EM_GETLIMITTEXT: return static_cast<LRESULT>(state->limit);
  case EM_SETREADONLY:
  {
    UINT const style = StyleOf(window);
    // The flag lives in the window style, which the key and paint code read afresh, so it takes
    // effect at once.
    SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(wParam ? style | ES_READONLY : style & ~ES_READONLY));
    InvalidateRect(window, nullptr, TRUE);
    return TRUE;
  }
  case EM_GETLINECOUNT:
  {
    if (!(StyleOf(window) & ES_MULTILINE))
      return 1;
    // Counts stored line breaks, not lines made by wrapping: "a\r\nb" gives 2.
    return 1 + std::count(state->text.begin(), state->text.end(), '\n');
  }
  default: break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

// Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK, which selects all the text.
void RegisterEditClass() { RegisterControlClass(WC_EDITA, EditProc, CS_DBLCLKS, COLOR_WINDOW); }

}  // namespace controls
}  // namespace platform
