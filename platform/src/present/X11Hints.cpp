#include "win32/Shell.h"

#include <cerrno>
#include <string>

// Xlib last: its macros (None, Bool, Status...) would otherwise reach the platform's headers.
#include "X11Hints.h"

namespace platform {
namespace present {
namespace {

// The instance name of a window of the type when nobody named its kind.
std::string KindName(const Connection& c, Atom type)
{
  if (type == c.typeDialog)
    return "dialog";
  if (type == c.typeUtility)
    return "tool";
  if (type == c.typeMenu)
    return "menu";
  if (type == c.typeCombo)
    return "dropdown";
  if (type == c.typeTooltip)
    return "tooltip";
  return "window";
}

// A modal window: a dialog with a modal frame (message boxes, file dialogs), owned or not, or an
// enabled window first shown while its owner is disabled (the dialogs run by a modal loop, which
// disables the owner before the dialog shows). A window shown before its owner was disabled (a
// tool window left open) stays modeless.
bool ShownModal(const Shown& shown, const WindowState& state, bool dialog)
{
  if (shown.overrideRedirect || (state.style & WS_DISABLED))
    return false;
  return (dialog && (state.exStyle & WS_EX_DLGMODALFRAME)) || (state.owner != nullptr && state.ownerDisabled);
}

// The module's file name up to its first dot ("HalyardDual.so": "HalyardDual").
std::string ModuleName(HINSTANCE module)
{
  char path[4096] = {};
  const DWORD length = GetModuleFileNameA(module, path, sizeof path);
  if (length == 0 || length >= sizeof path)
    return std::string();
  std::string name(path, length);
  const std::size_t slash = name.rfind('/');
  if (slash != std::string::npos)
    name.erase(0, slash + 1);
  const std::size_t dot = name.find('.');
  if (dot != std::string::npos)
    name.erase(dot);
  return name;
}

}  // namespace

namespace {

// A pop-up tool window that takes the keyboard (the value box) is a small utility window; the
// others are menus.
Atom OverrideRedirectType(Connection& c, const WindowState& state)
{
  const bool tool = (state.exStyle & WS_EX_TOOLWINDOW) && !(state.exStyle & WS_EX_NOACTIVATE);
  return tool ? c.typeUtility : c.typeMenu;
}

}  // namespace

void SetWindowManagerHints(Connection& c, Shown& shown, const WindowState& state)
{
  Atom protocols[2] = {c.wmDelete, c.netWmPing};
  XSetWMProtocols(c.display, shown.xid, protocols, 2);
  XWMHints* wmHints = XAllocWMHints();
  if (wmHints != nullptr) {
    wmHints->flags = InputHint | StateHint;
    wmHints->input = (state.exStyle & WS_EX_NOACTIVATE) ? False : True;
    wmHints->initial_state = NormalState;
    XSetWMHints(c.display, shown.xid, wmHints);
    XFree(wmHints);
  }
  Atom type = c.typeNormal;
  if (shown.overrideRedirect) {
    if (state.className == "tooltips_class32" || state.className == "TOOLTIPS_CLASS32")
      type = c.typeTooltip;
    else if (state.className == "ComboLBox")
      type = c.typeCombo;
    else
      type = OverrideRedirectType(c, state);
  } else if (state.exStyle & WS_EX_TOOLWINDOW) {
    type = c.typeUtility;
  } else if (state.owner != nullptr || (state.exStyle & WS_EX_DLGMODALFRAME)) {
    type = c.typeDialog;
  }
  // A modal window is a dialog whatever its frame.
  if (ShownModal(shown, state, type == c.typeDialog))
    type = c.typeDialog;
  XChangeProperty(c.display, shown.xid, c.netWmType, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&type), 1);
  shown.windowType = type;
  SetClassHint(c, shown, state);
  SetModalState(c, shown, state);
  SetTitle(c, shown, state.text);
  SetSizeHints(c, shown, state);
}

void SetClassHint(Connection& c, Shown& shown, const WindowState& state)
{
  const std::string kind = state.hintKind.empty() ? KindName(c, shown.windowType) : state.hintKind;
  std::string program = state.hintProgram;
  if (program.empty() && state.programModule != nullptr)
    program = ModuleName(state.programModule);
  if (program.empty())
    program = program_invocation_short_name;
  const std::string hint = kind + '\0' + program;
  if (hint == shown.classHint)
    return;
  shown.classHint = hint;
  XClassHint* classHint = XAllocClassHint();
  if (classHint == nullptr)
    return;
  classHint->res_name = const_cast<char*>(kind.c_str());
  classHint->res_class = const_cast<char*>(program.c_str());
  XSetClassHint(c.display, shown.xid, classHint);
  XFree(classHint);
  // Which of the program's windows it is: its window class, without a module address before "::".
  const std::size_t scope = state.className.find("::");
  const std::string role = scope == std::string::npos ? state.className : state.className.substr(scope + 2);
  XChangeProperty(c.display, shown.xid, c.windowRole, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(role.data()), static_cast<int>(role.size()));
}

void SetModalState(Connection& c, Shown& shown, const WindowState& state)
{
  shown.modal = ShownModal(shown, state, shown.windowType == c.typeDialog);
  // Modal to the window it is transient for (its owner, ApplyOwner), or to the whole program.
  if (shown.modal)
    XChangeProperty(c.display, shown.xid, c.netWmState, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&c.stateModal), 1);
  else
    XDeleteProperty(c.display, shown.xid, c.netWmState);
}

void SetTitle(Connection& c, Shown& shown, const std::string& text)
{
  shown.title = text;
  XChangeProperty(c.display, shown.xid, c.netWmName, c.utf8String, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  XTextProperty property{};
  char* name = const_cast<char*>(text.c_str());
  if (Xutf8TextListToTextProperty(c.display, &name, 1, XStdICCTextStyle, &property) >= 0) {
    XSetWMName(c.display, shown.xid, &property);
    XFree(property.value);
  }
}

void SetSizeHints(Connection& c, Shown& shown, const WindowState& state)
{
  XSizeHints* hints = XAllocSizeHints();
  if (hints == nullptr)
    return;
  // A window at the default position is placed by the window manager; any other position is the
  // program's. Under a frame the position is the client area's own (StaticGravity), so that the
  // frame is drawn around it and a resize keeps it in place.
  hints->flags = PSize | PWinGravity;
  if (!state.defaultPosition)
    hints->flags |= PPosition;
  shown.positioned = !state.defaultPosition;
  hints->x = shown.x;
  hints->y = shown.y;
  hints->width = shown.width;
  hints->height = shown.height;
  hints->win_gravity = shown.decorated ? StaticGravity : NorthWestGravity;
  if (state.fixed) {
    hints->flags |= PMinSize | PMaxSize;
    hints->min_width = hints->max_width = shown.width;
    hints->min_height = hints->max_height = shown.height;
  }
  XSetWMNormalHints(c.display, shown.xid, hints);
  XFree(hints);
  SetFunctionHints(c, shown, state);
}

void SetFunctionHints(Connection& c, Shown& shown, const WindowState& state)
{
  // _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
  constexpr long kFunctions = 1, kResize = 2, kMove = 4, kMinimize = 8, kMaximize = 16, kClose = 32;
  long hints[5] = {kFunctions, kMove | kClose, 0, 0, 0};
  if (state.style & WS_MINIMIZEBOX)
    hints[1] |= kMinimize;
  if (!state.fixed)
    hints[1] |= kResize | ((state.style & WS_MAXIMIZEBOX) ? kMaximize : 0);
  XChangeProperty(c.display, shown.xid, c.motifHints, c.motifHints, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(hints), 5);
}

void ApplyOwner(Connection& c, Shown& shown, HWND owner)
{
  XWindow transient = 0;
  if (Shown* ownerShown = FindShown(c, owner))
    transient = ownerShown->xid;
  if (transient == shown.transientFor)
    return;
  shown.transientFor = transient;
  if (transient != 0)
    XSetTransientForHint(c.display, shown.xid, transient);
  else
    XDeleteProperty(c.display, shown.xid, XA_WM_TRANSIENT_FOR);
}

}  // namespace present
}  // namespace platform
