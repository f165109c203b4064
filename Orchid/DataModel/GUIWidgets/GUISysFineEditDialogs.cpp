#include "Orchid/DataModel/GUIWidgets/GUISysFineEditDialogs.h"

#include "Orchid/GUI/ILightWidget.h"
#include "Orchid/GUI/WindowPlacement.h"
#include "Orchid/System/ThreadInvoker.h"
#include "win32/Controls.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

namespace {

// The dialog's gesture: a hold of the control's, which the widget's own inputs share; a plain
// capture of a string.
void OpenEditGesture(Controls::IParamControl& control) { control.HoldGesture(); }
void CloseEditGesture(Controls::IParamControl& control) { control.ReleaseGesture(); }
void OpenEditGesture(Controls::ICaptureStringObject& string) { string.BeginCapture(); }
void CloseEditGesture(Controls::ICaptureStringObject& string) { string.EndCapture(); }

}  // namespace

// ---- shared part

template <class Box, class Edited>
template <class A>
TGUISysFineEditDialog<Box, Edited>::TGUISysFineEditDialog(A&& boxArgument, Edited& edited)
    : GUI::CWindow(), GUI::CWidgetEventsTarget(&GUI::CWindow::GetEventsTarget()),
      m_keys(&GUI::CWindow::GetKeyboardTarget(), *this), m_editBox(std::forward<A>(boxArgument)),
      m_focusCloseCommand(this, &TGUISysFineEditDialog::CloseLater),
      m_closeCommand(this, &TGUISysFineEditDialog::Close), m_edited(edited)
{
}

template <class Box, class Edited>
TGUISysFineEditDialog<Box, Edited>::~TGUISysFineEditDialog()
{
  Unregister();
  // An open window would go without its destruction reaching this object: close it now, so
  // the box commits and both gestures end.
  if (HasNativeWindow())
    DestroyNativeWindow();
  if (m_gestureOpen) {
    m_gestureOpen = false;
    CloseEditGesture(m_edited);
  }
  // The box is destroyed before the window part: it must not stay the window's content.
  SetContent(nullptr, 0);
}

template <class Box, class Edited>
bool TGUISysFineEditDialog<Box, Edited>::Create(HWND owner)
{
  if (!GUI::CreateFrameWindow(*this, owner, WS_EX_TOOLWINDOW))
    return false;
  // A pop-up over the value, with a border and no caption: a title bar would be wider than the
  // box and push it below the value. The window then fits the box again.
  HWND const window = GetHandle();
  DWORD const kept =
      static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) & (WS_VISIBLE | WS_DISABLED | WS_CLIPCHILDREN);
  SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(kept | WS_POPUP | WS_BORDER));
  SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  FitToContent();
  return true;
}

template <class Box, class Edited>
void TGUISysFineEditDialog<Box, Edited>::Unregister()
{
  m_editBox.GetFocusChangedEvents().RemoveListener(&m_closeCommand);
  m_editBox.GetEnteredEvents().RemoveListener(&m_closeCommand);
  GetFocusChangedEvents().RemoveListener(&m_focusCloseCommand);
}

template <class Box, class Edited>
bool TGUISysFineEditDialog<Box, Edited>::OnCreate(GUI::IWindowCreateEvent const& event)
{
  if (!m_gestureOpen) {
    m_gestureOpen = true;
    OpenEditGesture(m_edited);
  }
  // Closing from the caption destroys the window: the default processing of WM_CLOSE.
  if (!m_editBox.CreateInWindow(*this))
    return false;
  Unregister();
  SetTitle(GetEditedName());
  FitToContent();
  m_editBox.SetFocus(true);
  // Typing replaces the value.
  SendMessageA(m_editBox.GetHandle(), EM_SETSEL, 0, -1);
  // The box has the focus now, so the next change of its focus is the loss.
  m_editBox.GetFocusChangedEvents().AddListener(&m_closeCommand);
  m_editBox.GetEnteredEvents().AddListener(&m_closeCommand);
  GetFocusChangedEvents().AddListener(&m_focusCloseCommand);
  return GUI::CWidgetEventsTarget::OnCreate(event);
}

template <class Box, class Edited>
void TGUISysFineEditDialog<Box, Edited>::OnDestroy(GUI::IEvent const& event)
{
  if (m_gestureOpen) {
    m_gestureOpen = false;
    CloseEditGesture(m_edited);
  }
  GUI::CWidgetEventsTarget::OnDestroy(event);
}

template <class Box, class Edited>
void TGUISysFineEditDialog<Box, Edited>::Cancel()
{
  if (m_editBox.GetHandle() != nullptr)
    m_editBox.SetText(m_editBox.GetTextSource().GetValue());
  DestroyNativeWindow();
}

template <class Box, class Edited>
bool TGUISysFineEditDialog<Box, Edited>::CKeys::WantsKey(GUI::IKeyEvent const& event)
{
  return event.GetKey() == GUI::IKeyEvent::kEscape || CKeyboardTarget::WantsKey(event);
}

template <class Box, class Edited>
void TGUISysFineEditDialog<Box, Edited>::CKeys::OnKeyDown(GUI::IKeyEvent const& event)
{
  if (event.GetKey() == GUI::IKeyEvent::kEscape) {
    m_dialog.Cancel();
    return;
  }
  CKeyboardTarget::OnKeyDown(event);
}

template <class Box, class Edited>
void TGUISysFineEditDialog<Box, Edited>::CloseLater()
{
  if (HasFocus())
    return;
  // Not inside the focus notification: from the window's message loop. The invoker is the
  // window's own and drops the command when the window goes first.
  GetThreadInvoker().PostCommand(new Core::TCommand<TGUISysFineEditDialog>(this, &TGUISysFineEditDialog::Close), true);
}

// ---- parameter dialog

CGUISysParamFineEditDialog::CGUISysParamFineEditDialog(Controls::IParamControl& control)
    : TGUISysFineEditDialog(control.GetWritableParam(), control),
      m_rebindCommand(this, &CGUISysParamFineEditDialog::Rebind), m_control(control)
{
  m_control.GetParamInfoChangedEvents()->AddListener(&m_rebindCommand);
}

CGUISysParamFineEditDialog::~CGUISysParamFineEditDialog()
{
  m_control.GetParamInfoChangedEvents()->RemoveListener(&m_rebindCommand);
}

char const* CGUISysParamFineEditDialog::GetEditedName() const
{
  char const* name = m_control.GetParamInfo()->GetName();
  return name != nullptr ? name : "";
}

void CGUISysParamFineEditDialog::Rebind()
{
  // The box's gesture open on the old parameter ended there; it goes on on the new one (the
  // control carries the dialog's own hold over itself).
  Controls::CParamTextControl& text = GetEditBox().GetTextControl();
  const bool typing = text.IsGestureOpen();
  text.Connect(m_control.GetWritableParam());
  if (typing)
    text.BeginCapture();
}

// ---- string dialog

CGUISysStringFineEditDialog::CGUISysStringFineEditDialog(Controls::ICaptureStringObject* object)
    : TGUISysFineEditDialog(object, *object), m_object(object)
{
}

CGUISysStringFineEditDialog::~CGUISysStringFineEditDialog() = default;

char const* CGUISysStringFineEditDialog::GetEditedName() const
{
  char const* name = m_object->GetInfo()->GetName();
  return name != nullptr ? name : "";
}

template class TGUISysFineEditDialog<CGUISysParamTextEditBox, Controls::IParamControl>;
template class TGUISysFineEditDialog<CGUISysStringEditBox, Controls::ICaptureStringObject>;

// ---- opening

bool ShowFineEditDialog(GUI::CWindow& dialog, GUI::ILightWidget& widget, Core::C2DPoint const& screenPoint)
{
  GUI::ILightWidget* owner = widget.GetParent() != nullptr ? widget.GetParent() : &widget;
  dialog.SetVisible(false);
  if (!dialog.CreateOverLight(*owner))
    return false;
  // Its corner at the point, inside the window that holds the widget and on its screen.
  GUI::IWidget* host = owner->GetHost();
  HWND const root = host ? GUI::GetRootWindow(*host) : nullptr;
  Core::C2DSize const size = dialog.GetSize();
  Core::C2DPoint at = screenPoint;
  RECT client{};
  if (root != nullptr && GetClientRect(root, &client)) {
    POINT origin{0, 0};
    ClientToScreen(root, &origin);
    at = GUI::KeepInside(at, size, Core::C2DRectangle(origin.x, origin.y, client.right, client.bottom));
  }
  GUI::PlaceAt(dialog, at, root);
  dialog.SetVisible(true);
  return true;
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
