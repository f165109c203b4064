/*
 * Ties three standard widgets to a parameter. A user action on the check box or the list is turned
 * into a position and written to the widget's parameter control as an edit gesture. A change of
 * the position comes back through a refresh command to InvalidateAll, which brings the widget's
 * state in line before it repaints. The edit box leaves both directions to its two base classes.
 */
#include "Orchid/DataModel/GUIWidgets/GUISysParamControls.h"

#include <cmath>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

double DropDownEntryPosition(int index, int count)
{
  if (count <= 0 || index < 0 || index >= count)
    return -1.0;
  // The division below would be 0 / 0 for a single entry.
  if (count == 1)
    return 0.0;
  return static_cast<double>(index) / (static_cast<double>(count) - 1.0);
}

// ---- check box

CGUISysParamCheckBox::CGUISysParamCheckBox(Controls::ICaptureParamObject* param)
    : m_control(param), m_refreshCommand(this, &GUI::IWidgetBase::InvalidateAll), m_eventsHandler(this)
{
  m_control.GetPositionChangedEvents()->AddListener(&m_refreshCommand);
}

CGUISysParamCheckBox::~CGUISysParamCheckBox()
{
  // The command is destroyed before m_control, so it must leave the listener list here, or the
  // control would still hold a pointer to it.
  m_control.GetPositionChangedEvents()->RemoveListener(&m_refreshCommand);
}

void CGUISysParamCheckBox::InvalidateAll()
{
  if (GetHandle() != nullptr) {
    const bool checked = m_control.GetPosition() > 0.5;
    if (checked != IsChecked())
      SetChecked(checked);
  }
  CCheckBoxBase::InvalidateAll();
}

void CGUISysParamCheckBox::CGUISysParamCheckBoxEventsHandler::OnButtonClicked()
{
  Controls::CParamControl& control = m_owner->m_control;
  control.BeginCapture();
  control.SetPosition(control.GetPosition());
  control.SetPosition(m_owner->IsChecked() ? 1.0 : 0.0);
  control.EndCapture();
}

// ---- text edit box

CGUISysParamTextEditBox::CGUISysParamTextEditBox(Controls::ICaptureParamObject* param)
    : Core::TRefHolder<Controls::CParamTextControl, 0>(param), GUI::Widgets::CTextEditBoxBase(GetRef())
{
  // The holder is the first base, so the text control already exists when the edit box base
  // receives a reference to it.
  SetUpdateTextOnChange(false);
}

CGUISysParamTextEditBox::~CGUISysParamTextEditBox() = default;

// ---- drop-down list

CGUISysParamDropDownList::CGUISysParamDropDownList(Controls::ICaptureParamObject* param)
    : m_control(param), m_eventsHandler(this),
      m_refreshCommand(new Core::TCommand<CGUISysParamDropDownList>(this, &CGUISysParamDropDownList::InvalidateAll))
{
  m_control.GetPositionChangedEvents()->AddListener(m_refreshCommand.get());
}

CGUISysParamDropDownList::~CGUISysParamDropDownList()
{
  m_control.GetPositionChangedEvents()->RemoveListener(m_refreshCommand.get());
}

void CGUISysParamDropDownList::InvalidateAll()
{
  const int count = GetItemCount();
  if (count > 0) {
    // Inverse of DropDownEntryPosition: of 5 entries, entry 3 lies at 0.75, and 0.75 * 4 + 0.5 =
    // 3.5 truncates back to 3. Position 0.5 among 4 entries gives exactly 2, the upper neighbour.
    const double nearest = std::trunc(m_control.GetPosition() * (count - 1) + 0.5);
    SetSelectedItem(static_cast<int>(nearest));
  }
  CDropDownListWidgetBase::InvalidateAll();
}

void CGUISysParamDropDownList::CGUISysParamDropDownListEventsHandler::OnSelectionAccepted()
{
  // The choice itself was written with its own gesture when the selection changed.
  m_owner->m_control.EndCapture();
}

void CGUISysParamDropDownList::CGUISysParamDropDownListEventsHandler::OnSelectionChanged(int index)
{
  Controls::CParamControl& control = m_owner->m_control;
  const double position = DropDownEntryPosition(index, m_owner->GetItemCount());
  // An index outside the entries gives -1 and leaves the parameter's position as it is.
  if (position >= 0.0) {
    control.BeginCapture();
    control.SetPosition(position);
  }
  control.EndCapture();
}

void CGUISysParamDropDownList::CGUISysParamDropDownListEventsHandler::OnSelectionCancelled()
{
  m_owner->m_control.EndCapture();
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
