#include <string>

// Xlib last: its macros (None, Bool, Status...) would otherwise reach the platform's headers.
#include "X11Hints.h"

namespace platform {
namespace present {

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
  XClassHint* classHint = XAllocClassHint();
  if (classHint != nullptr) {
    std::string name = state.className.empty() ? std::string("orchid") : state.className;
    classHint->res_name = const_cast<char*>(name.c_str());
    classHint->res_class = const_cast<char*>("Orchid");
    XSetClassHint(c.display, shown.xid, classHint);
    XFree(classHint);
  }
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
  XChangeProperty(c.display, shown.xid, c.netWmType, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&type), 1);
  // A dialog with a modal frame (message boxes, file dialogs), owned or not, is marked modal; an
  // owned one is transient for its owner (ApplyOwner), the window it is modal to.
  if (type == c.typeDialog && (state.exStyle & WS_EX_DLGMODALFRAME))
    XChangeProperty(c.display, shown.xid, c.netWmState, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&c.stateModal), 1);
  SetTitle(c, shown, state.text);
  SetSizeHints(c, shown, state);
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
