// Skinned drop-down lists: an action button whose action pops up a menu with one entry per
// position of a parameter, up to a limit (the entries are the value texts of the positions, the
// current one checked) and writes the chosen position; the whole choice is one edit gesture. A right click
// and the keys "d" and "D" reset the parameter to its default.
//
// GUI thread only.
#pragma once

#include "Orchid/Core/Enable.h"
#include "Orchid/Core/Holder.h"
#include "Orchid/DataModel/Controls/ParamControl.h"
#include "Orchid/DataModel/Controls/ParamTextViewer.h"
#include "Orchid/DataModel/GUIWidgets/GUIActionButtons.h"
#include "Orchid/DataModel/Objects/ActionInfo.h"
#include "Orchid/DataModel/Objects/CaptureParam.h"

#include <vector>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

class CDropDownListButtonAction : public Core::CEnable,
                                  public virtual Objects::IConstAction,
                                  public virtual Core::ICommand
{
public:
  // The parameter must not be null and must outlive the action.
  explicit CDropDownListButtonAction(Controls::ICaptureParamObject* param);
  ~CDropDownListButtonAction() override;

  // Where the menu opens: its top-left corner at the widget's centre. Not owned.
  void SetWidget(GUI::ILightWidget* widget) { m_widget = widget; }

  // Shows the menu of the positions and writes the choice, inside one gesture. Nothing without
  // a host window or for a continuous parameter.
  void Execute() override;
  Objects::IConstActionInfo const* GetInfo() const override { return &m_info; }
  bool IsEnabled() const override { return Core::CEnable::IsEnabled(); }
  Core::IEventProvider* GetEnableChangedEvents() const override { return Core::CEnable::GetEnableChangedEvents(); }

  Controls::CParamControl& GetControl() { return m_control; }
  Controls::CParamControl const& GetControl() const { return m_control; }
  // Formats the entries; the skin sets its value format.
  Controls::CParamTextViewer& GetEntryText() { return m_entryText; }
  // The texts the menu would show now, in order.
  std::vector<Core::CCharString> GetEntryTexts();
  // The menu's entries: one per position of the control, at most kMaxEntries spread evenly
  // over the positions (a menu of millions of items would take the memory and never be read);
  // 0 for a continuous parameter.
  int GetEntryCount() const;
  static constexpr int kMaxEntries = 1000;

private:
  Objects::CCaptureParam& DescribedEntryValue();

  Objects::CActionInfo m_info;
  Objects::CCaptureParam m_entryValue;
  GUI::ILightWidget* m_widget;
  Controls::CParamControl m_control;
  Controls::CParamTextViewer m_entryText;
};

// Passes every event on to the action button's user control after its own work (a right click
// first passes it on).
class CSkinParamDropDownUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget
{
public:
  CSkinParamDropDownUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard,
                                Controls::IParamControl* control)
      : GUI::CMouseTarget(nextMouse), GUI::CKeyboardTarget(nextKeyboard), m_control(control)
  {
  }

  void OnRightClick(GUI::IMouseEvent const& event) override;
  void OnKeyDown(GUI::IKeyEvent const& event) override;
  bool WantsKey(GUI::IKeyEvent const& event) override;

private:
  Controls::IParamControl* m_control;
};

class CGUIImageParamDropDownList : public Core::TRefHolder<CDropDownListButtonAction, 0>, public CGUIImageActionButton
{
public:
  // The parameter must not be null and must outlive the widget.
  explicit CGUIImageParamDropDownList(Controls::ICaptureParamObject* param);
  ~CGUIImageParamDropDownList() override;

  CDropDownListButtonAction& GetListAction() { return GetRef(); }
  GUI::IMouseTarget* GetMouseHandler() override { return &m_dropDownControl; }
  GUI::IKeyboardTarget* GetKeyboardHandler() override { return &m_dropDownControl; }

private:
  CSkinParamDropDownUserControl m_dropDownControl;
};

class CGUIInvisibleParamDropDownList : public Core::TRefHolder<CDropDownListButtonAction, 0>,
                                       public CGUIInvisibleActionButton
{
public:
  explicit CGUIInvisibleParamDropDownList(Controls::ICaptureParamObject* param);
  ~CGUIInvisibleParamDropDownList() override;

  CDropDownListButtonAction& GetListAction() { return GetRef(); }
  GUI::IMouseTarget* GetMouseHandler() override { return &m_dropDownControl; }
  GUI::IKeyboardTarget* GetKeyboardHandler() override { return &m_dropDownControl; }

private:
  CSkinParamDropDownUserControl m_dropDownControl;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
