/*
 * Shows a modal message box and returns the identifier of the chosen button. ShowMessageBoxWindow
 * measures the text, sizes the window around it and the buttons, then runs its own message loop.
 * Clicks and the close button come in through BoxProc, while Enter, Escape, Tab, arrows and
 * mnemonics are handled in the loop. Both write Box::result, and the loop ends when it is no
 * longer 0.
 */
#include "MessageBoxWindow.h"

#include "../user/Monitors.h"

#include "win32/Controls.h"
#include "win32/GdiText.h"
#include "win32/Input.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace dialogs {
namespace {

const char kBoxClass[] = "OrchidMessageBox";
constexpr int kMargin = 14;
constexpr int kButtonWidth = 82;
constexpr int kButtonHeight = 26;
constexpr int kButtonGap = 8;
constexpr int kMaxTextWidth = 420;

struct Box
{
  std::string text;
  // 0 means no answer yet, which works because the button identifiers are nonzero.
  int result = 0;
  int cancel = 0;  // the answer of Escape and the close button
  RECT textRect{};
  std::vector<HWND> buttons;
};

HFONT BoxFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

Box* BoxOf(HWND window) { return static_cast<Box*>(GetPropA(window, "_MessageBox_")); }

LRESULT CALLBACK BoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  Box* box = BoxOf(window);
  switch (message) {
  case WM_PAINT:
  {
    // BeginPaint and EndPaint run even without a Box; otherwise the area would stay invalid and
    // WM_PAINT would keep coming.
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (box != nullptr) {
      HGDIOBJ old = SelectObject(dc, BoxFont());
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      RECT r = box->textRect;
      DrawTextA(dc, box->text.c_str(), static_cast<int>(box->text.size()), &r, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
      SelectObject(dc, old);
    }
    EndPaint(window, &paint);
    return 0;
  }
  case WM_COMMAND:
    if (box != nullptr && HIWORD(wParam) == BN_CLICKED)
      box->result = LOWORD(wParam);
    return 0;
  case WM_CLOSE:
    if (box != nullptr && box->cancel != 0)
      box->result = box->cancel;
    return 0;
  default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

void RegisterBoxClass()
{
  WNDCLASSA existing;
  if (GetClassInfoA(nullptr, kBoxClass, &existing))
    return;
  WNDCLASSA info{};
  info.style = CS_GLOBALCLASS;
  info.lpfnWndProc = &BoxProc;
  info.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  info.lpszClassName = kBoxClass;
  RegisterClassA(&info);
}

struct Choice
{
  int id;
  const char* label;
};

std::vector<Choice> ButtonsOf(UINT type, int* cancel)
{
  // The low four bits hold the button set, so MB_YESNO | MB_ICONWARNING, 0x34, gives 4, MB_YESNO.
  // Sets not listed get a single OK.
  switch (type & 0x0F) {
  case MB_OKCANCEL: *cancel = IDCANCEL; return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
  // Escape and the close button of a question without Cancel answer No.
  case MB_YESNO: *cancel = IDNO; return {{IDYES, "&Yes"}, {IDNO, "&No"}};
  case MB_YESNOCANCEL: *cancel = IDCANCEL; return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
  default: *cancel = IDOK; return {{IDOK, "OK"}};
  }
}

void MoveFocus(const Box& box, int step)
{
  HWND focus = GetFocus();
  auto at = std::find(box.buttons.begin(), box.buttons.end(), focus);
  const int count = static_cast<int>(box.buttons.size());
  int index = at == box.buttons.end() ? 0 : static_cast<int>(at - box.buttons.begin());
  // Adding count keeps the value from going negative: from the first of three buttons, a step of
  // -1 gives (0 - 1 + 3) % 3 = 2. Needs at least one button, which ButtonsOf provides.
  index = (index + step + count) % count;
  SetFocus(box.buttons[static_cast<std::size_t>(index)]);
}

// The button whose label's mnemonic is the character, else null.
HWND ButtonOfMnemonic(const Box& box, WPARAM character)
{
  for (HWND button : box.buttons) {
    char label[32] = {};
    GetWindowTextA(button, label, sizeof label);
    const char* amp = std::strchr(label, '&');
    // "&Yes" answers to y and Y. OK and Cancel carry no ampersand and so match nothing.
    if (amp != nullptr && amp[1] != '\0' &&
        std::tolower(static_cast<unsigned char>(amp[1])) == std::tolower(static_cast<int>(character & 0x7F)))
      return button;
  }
  return nullptr;
}

}  // namespace

int ShowMessageBoxWindow(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
  InitCommonControls();
  RegisterBoxClass();
  auto box = std::make_unique<Box>();
  box->text = text != nullptr ? text : "";
  const std::vector<Choice> choices = ButtonsOf(type, &box->cancel);

  // Measure the text, then lay out text above a row of buttons on the right.
  HDC measure = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(measure, BoxFont());
  RECT textSize{0, 0, kMaxTextWidth, 0};
  // DT_CALCRECT draws nothing but sets the rectangle to the size needed. Font and wrapping flags
  // match those in BoxProc; a difference would break lines elsewhere and cut off text.
  DrawTextA(measure, box->text.c_str(), static_cast<int>(box->text.size()), &textSize,
            DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(measure, old);
  DeleteDC(measure);
  const int buttonsWidth =
      static_cast<int>(choices.size()) * kButtonWidth + static_cast<int>(choices.size() - 1) * kButtonGap;
  // Yes, No and Cancel need 3 * 82 + 2 * 8 = 262 pixels, so a text 100 wide gives a client width
  // of 262 + 28 = 290. One line of 16 gives a height of 14 + 16 + 14 + 26 + 14 = 84.
  const int clientWidth = std::max<int>(textSize.right, buttonsWidth) + 2 * kMargin;
  const int clientHeight = kMargin + std::max<int>(textSize.bottom, 16) + kMargin + kButtonHeight + kMargin;
  box->textRect = RECT{kMargin, kMargin, kMargin + textSize.right, kMargin + textSize.bottom};

  HWND root = owner != nullptr ? GetAncestor(owner, GA_ROOT) : nullptr;
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  const DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_TOPMOST;
  RECT frame{0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  // Centred on the owner while it is shown (a page not yet in its frame is not), else on its
  // screen, and kept inside that screen's work area.
  const RECT screen = platform::user::WorkAreaOf(root);
  RECT around = screen;
  if (root != nullptr && IsWindowVisible(root))
    GetWindowRect(root, &around);
  const int x =
      std::max<int>(screen.left, std::min<int>(screen.right - width, (around.left + around.right - width) / 2));
  const int y =
      std::max<int>(screen.top, std::min<int>(screen.bottom - height, (around.top + around.bottom - height) / 2));
  HWND window = CreateWindowExA(exStyle, kBoxClass, caption != nullptr ? caption : "", style, x, y, width, height, root,
                                nullptr, nullptr, nullptr);
  // Nothing has been disabled yet, so a failure can return directly.
  if (window == nullptr)
    return 0;
  SetPropA(window, "_MessageBox_", box.get());
  // With a client width of 448 and two buttons, 448 - 14 - 172 = 262; the second starts at 352 and
  // ends at 434, the right margin.
  int left = clientWidth - kMargin - buttonsWidth;
  const int top = clientHeight - kMargin - kButtonHeight;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    const DWORD kind = i == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    HWND button = CreateWindowExA(0, WC_BUTTONA, choices[i].label, WS_CHILD | WS_VISIBLE | WS_TABSTOP | kind, left, top,
                                  kButtonWidth, kButtonHeight, window,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(choices[i].id)), nullptr, nullptr);
    SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(BoxFont()), FALSE);
    box->buttons.push_back(button);
    left += kButtonWidth + kButtonGap;
  }

  const bool ownerWasEnabled = root != nullptr && IsWindowEnabled(root);
  if (ownerWasEnabled)
    EnableWindow(root, FALSE);
  ShowWindow(window, SW_SHOW);
  if (!box->buttons.empty())
    SetFocus(box->buttons.front());
  MSG message{};
  bool quit = false;
  while (box->result == 0 && IsWindow(window)) {
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got <= 0) {
      quit = got == 0;
      break;
    }
    const bool ours = message.hwnd == window || IsChild(window, message.hwnd);
    if (ours && message.message == WM_KEYDOWN) {
      // Each continue goes on with the message loop, so a handled key is neither translated nor
      // dispatched and yields no WM_CHAR.
      switch (message.wParam) {
      case VK_RETURN:
      {
        HWND focus = GetFocus();
        const bool onButton = std::find(box->buttons.begin(), box->buttons.end(), focus) != box->buttons.end();
        // The control identifier is the answer itself. With the focus on no button, Enter takes
        // the first, which is the default.
        box->result = static_cast<int>(GetWindowLongPtrA(onButton ? focus : box->buttons.front(), GWLP_ID));
        continue;
      }
      case VK_ESCAPE:
        if (box->cancel != 0)
          box->result = box->cancel;
        continue;
      case VK_TAB: MoveFocus(*box, (GetKeyState(VK_SHIFT) & 0x8000) ? -1 : 1); continue;
      case VK_LEFT:
      case VK_UP: MoveFocus(*box, -1); continue;
      case VK_RIGHT:
      case VK_DOWN: MoveFocus(*box, 1); continue;
      default: break;
      }
    }
    // TranslateMessage below makes these from key presses the switch let through, so a mnemonic
    // works without Alt.
    if (ours && message.message == WM_CHAR) {
      if (HWND button = ButtonOfMnemonic(*box, message.wParam)) {
        box->result = static_cast<int>(GetWindowLongPtrA(button, GWLP_ID));
        continue;
      }
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  // Without an answer, after WM_QUIT or if the window was destroyed from outside, the cancel
  // answer is returned.
  const int result = box->result != 0 ? box->result : (box->cancel != 0 ? box->cancel : choices.back().id);
  // Done before DestroyWindow, so that activation can return to the owner and not pass to another
  // program.
  if (ownerWasEnabled && IsWindow(root))
    EnableWindow(root, TRUE);
  if (IsWindow(window)) {
    RemovePropA(window, "_MessageBox_");
    DestroyWindow(window);
  }
  if (ownerWasEnabled && IsWindow(root))
    SetActiveWindow(root);
  // The loop took WM_QUIT from the queue, so it is posted again for the caller's loop to end as
  // well.
  if (quit)
    PostQuitMessage(static_cast<int>(message.wParam));
  return result;
}

}  // namespace dialogs
}  // namespace platform
