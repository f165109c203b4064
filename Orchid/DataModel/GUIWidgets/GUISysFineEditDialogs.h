// Small tool windows for typing an exact value: one edit box, the edited object's name as the
// title. The whole life of the window is one edit gesture; the box commits its text on Return
// and on the loss of the focus, and the window then closes (at once after Return or when the box
// loses the focus, from the message loop when the window itself loses it).
//
// The opener owns the dialog object (CFineEditDialogSlot): the native window may go by itself,
// the object lives until the opener deletes it or opens the next one. Deleting a dialog whose
// window is still open closes the window first, so its gesture always ends.
//
// GUI thread only.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/CoreUtilities/2DPoint.h"
#include "Orchid/DataModel/Controls/ParamControl.h"
#include "Orchid/DataModel/Controls/StringViewer.h"
#include "Orchid/DataModel/GUIWidgets/GUISysParamControls.h"
#include "Orchid/DataModel/GUIWidgets/GUISysStringEditBox.h"
#include "Orchid/GUI/EventsTargets.h"
#include "Orchid/GUI/Window.h"

#include <memory>

namespace Orchid {
namespace GUI {
class ILightWidget;
}  // namespace GUI

namespace DataModel {
namespace GUIWidgets {

// What both dialogs share: the tool window, the box as its only content, the closing commands
// and the gesture opened at creation. Box is the edit box type, Edited what it edits.
template <class Box, class Edited>
class TGUISysFineEditDialog : public GUI::CWindow, public GUI::CWidgetEventsTarget
{
public:
  // A WS_EX_TOOLWINDOW window of the frame class.
  bool Create(HWND owner) override;
  using GUI::CWindow::Create;
  GUI::IWidgetEventsTarget& GetEventsTarget() override { return *this; }
  // Escape (which the box passes on to its window) cancels.
  GUI::IKeyboardTarget& GetKeyboardTarget() override { return m_keys; }

  // Begins the gesture, creates the box in the window, sizes the window to it, titles it and
  // gives the box the focus.
  bool OnCreate(GUI::IWindowCreateEvent const& event) override;
  // Ends the gesture.
  void OnDestroy(GUI::IEvent const& event) override;

  Box& GetEditBox() { return m_editBox; }
  bool IsGestureOpen() const { return m_gestureOpen; }
  // Puts the edited value's text back into the box and closes: nothing typed is written.
  void Cancel();

protected:
  template <class A>
  TGUISysFineEditDialog(A&& boxArgument, Edited& edited);
  ~TGUISysFineEditDialog() override;

  // The name shown as the title.
  virtual char const* GetEditedName() const = 0;

private:
  class CKeys : public GUI::CKeyboardTarget
  {
  public:
    CKeys(GUI::IKeyboardTarget* next, TGUISysFineEditDialog& dialog) : CKeyboardTarget(next), m_dialog(dialog) {}
    bool WantsKey(GUI::IKeyEvent const& event) override;
    void OnKeyDown(GUI::IKeyEvent const& event) override;

  private:
    TGUISysFineEditDialog& m_dialog;
  };

  void CloseLater();
  void Close() { DestroyNativeWindow(); }
  void Unregister();

  CKeys m_keys;
  Box m_editBox;
  Core::TCommand<TGUISysFineEditDialog> m_focusCloseCommand;
  Core::TCommand<TGUISysFineEditDialog> m_closeCommand;
  Edited& m_edited;
  bool m_gestureOpen = false;
};

class CGUISysParamFineEditDialog : public TGUISysFineEditDialog<CGUISysParamTextEditBox, Controls::IParamControl>
{
public:
  // control is not owned and must outlive the dialog; the box edits its writable parameter and
  // follows it when the control's configuration follows another description.
  explicit CGUISysParamFineEditDialog(Controls::IParamControl& control);
  ~CGUISysParamFineEditDialog() override;

  Controls::IParamControl& GetControl() const { return m_control; }

protected:
  char const* GetEditedName() const override;

private:
  void Rebind();

  Core::TCommand<CGUISysParamFineEditDialog> m_rebindCommand;
  Controls::IParamControl& m_control;
};

class CGUISysStringFineEditDialog : public TGUISysFineEditDialog<CGUISysStringEditBox, Controls::ICaptureStringObject>
{
public:
  // object is not owned and must outlive the dialog.
  explicit CGUISysStringFineEditDialog(Controls::ICaptureStringObject* object);
  ~CGUISysStringFineEditDialog() override;

protected:
  char const* GetEditedName() const override;

private:
  Controls::ICaptureStringObject* m_object;
};

// The one dialog an opener (a knob's mouse or keyboard control, a pad, a text field) owns.
template <class Dialog>
class TFineEditDialogSlot
{
public:
  TFineEditDialogSlot() = default;
  TFineEditDialogSlot(TFineEditDialogSlot const&) = delete;
  TFineEditDialogSlot& operator=(TFineEditDialogSlot const&) = delete;

  // Deletes the previous dialog, then makes a new one on edited, creates its window hidden
  // under widget's parent (the widget itself when it has none), moves it to screenPoint and
  // shows it. The new dialog, or null when no window could be made (the widget has no host).
  template <class Edited>
  Dialog* Open(Edited&& edited, GUI::ILightWidget& widget, Core::C2DPoint const& screenPoint);
  void Close() { m_dialog.reset(); }
  Dialog* Get() const { return m_dialog.get(); }

private:
  std::unique_ptr<Dialog> m_dialog;
};

typedef TFineEditDialogSlot<CGUISysParamFineEditDialog> CParamFineEditDialogSlot;
typedef TFineEditDialogSlot<CGUISysStringFineEditDialog> CStringFineEditDialogSlot;

// Creates dialog's window hidden under widget's parent (or widget), places it at screenPoint and
// shows it; false when no window was made.
bool ShowFineEditDialog(GUI::CWindow& dialog, GUI::ILightWidget& widget, Core::C2DPoint const& screenPoint);

template <class Dialog>
template <class Edited>
Dialog* TFineEditDialogSlot<Dialog>::Open(Edited&& edited, GUI::ILightWidget& widget, Core::C2DPoint const& screenPoint)
{
  m_dialog.reset();
  m_dialog.reset(new Dialog(std::forward<Edited>(edited)));
  if (!ShowFineEditDialog(*m_dialog, widget, screenPoint)) {
    m_dialog.reset();
    return nullptr;
  }
  return m_dialog.get();
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
