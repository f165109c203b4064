// A parameter in a standard control: a check box (checked above the middle position), an edit box
// that shows the value as text and takes typed values, and a drop-down list whose entries stand
// for the parameter's positions. Each user action on the control is one edit gesture.
//
// GUI thread only.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Core/Holder.h"
#include "Orchid/DataModel/Controls/ParamControl.h"
#include "Orchid/DataModel/Controls/ParamTextViewer.h"
#include "Orchid/GUI/IButtonEventsHandler.h"
#include "Orchid/GUI/IDropDownListEventsHandler.h"
#include "Orchid/GUI/Widgets/CheckBoxBase.h"
#include "Orchid/GUI/Widgets/DropDownListWidgetBase.h"
#include "Orchid/GUI/Widgets/TextEditBoxBase.h"

#include <memory>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

// The parameter must not be null and must outlive the widget.
class CGUISysParamCheckBox : public GUI::Widgets::CCheckBoxBase
{
public:
  explicit CGUISysParamCheckBox(Controls::ICaptureParamObject* param);
  ~CGUISysParamCheckBox() override;

  GUI::IButtonEventsHandler* GetEventsHandler() override { return &m_eventsHandler; }
  // Checks the box when the position lies strictly above 0.5, then repaints.
  void InvalidateAll() override;

  Controls::CParamControl& GetControl() { return m_control; }

private:
  class CGUISysParamCheckBoxEventsHandler : public GUI::IButtonEventsHandler
  {
  public:
    explicit CGUISysParamCheckBoxEventsHandler(CGUISysParamCheckBox* owner) : m_owner(owner) {}
    // One gesture: the position it starts from, then 1 or 0 as the box now shows.
    void OnButtonClicked() override;

  private:
    CGUISysParamCheckBox* m_owner;
  };

  Controls::CParamControl m_control;
  Core::TCommand<GUI::IWidgetBase> m_refreshCommand;
  CGUISysParamCheckBoxEventsHandler m_eventsHandler;
};

// Typed text is written on Return and when the box loses the focus (not while typing, unless
// SetUpdateTextOnChange(true)); text that does not parse, or parses to no finite number, leaves
// the parameter and brings back the current value's text.
class CGUISysParamTextEditBox : public Core::TRefHolder<Controls::CParamTextControl, 0>,
                                public GUI::Widgets::CTextEditBoxBase
{
public:
  explicit CGUISysParamTextEditBox(Controls::ICaptureParamObject* param);
  ~CGUISysParamTextEditBox() override;

  Controls::CParamTextControl& GetTextControl() { return GetRef(); }
};

// The entries are added by the creator (AddItem once the window exists); entry i stands for
// position i / (n - 1), a single entry for position 0.
class CGUISysParamDropDownList : public GUI::Widgets::CDropDownListWidgetBase
{
public:
  explicit CGUISysParamDropDownList(Controls::ICaptureParamObject* param);
  ~CGUISysParamDropDownList() override;

  GUI::IDropDownListEventsHandler* GetEventsHandler() override { return &m_eventsHandler; }
  // Selects the entry nearest to the position (halves up), then repaints.
  void InvalidateAll() override;

  Controls::CParamControl& GetControl() { return m_control; }

private:
  class CGUISysParamDropDownListEventsHandler : public GUI::IDropDownListEventsHandler
  {
  public:
    explicit CGUISysParamDropDownListEventsHandler(CGUISysParamDropDownList* owner) : m_owner(owner) {}
    // Whatever order the list reports in, each chosen entry is written inside a gesture of
    // its own and no gesture is left open.
    void OnSelectionAccepted() override;
    void OnSelectionChanged(int index) override;
    void OnSelectionCancelled() override;

  private:
    CGUISysParamDropDownList* m_owner;
  };

  Controls::CParamControl m_control;
  CGUISysParamDropDownListEventsHandler m_eventsHandler;
  std::unique_ptr<Core::TCommand<CGUISysParamDropDownList>> m_refreshCommand;
};

// The position of entry index among count entries: index / (count - 1), 0 for a single entry,
// -1 (nothing to write) without entries or for an index outside them.
double DropDownEntryPosition(int index, int count);

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
