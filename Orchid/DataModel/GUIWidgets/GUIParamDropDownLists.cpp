/*
 * Offers a parameter's positions as a popup menu. Execute fills the menu from GetEntryTexts,
 * checks the current entry, tracks the menu at the widget's centre and writes the chosen position
 * within one capture. The user control adds resets by right click and key. In both widgets the
 * holder of the action is initialized before the button base, which takes the action's address.
 */
#include "Orchid/DataModel/GUIWidgets/GUIParamDropDownLists.h"

#include "Orchid/DataModel/GUIWidgets/GUISysParamControls.h"
#include "Orchid/GUI/IWidget.h"
#include "Orchid/GUI/PopupMenu.h"

#include <cmath>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

// ---- action

CDropDownListButtonAction::CDropDownListButtonAction(Controls::ICaptureParamObject* param)
    : m_widget(nullptr), m_control(param), m_entryText(DescribedEntryValue())
{
}

// Runs inside the constructor's initializer list, so m_control and m_entryValue must be
// constructed before m_entryText.
Objects::CCaptureParam& CDropDownListButtonAction::DescribedEntryValue()
{
  // Before the entry text is built on it, so that it formats by the parameter's kind.
  m_entryValue.info.SetFromInterface(*m_control.GetParamInfo());
  return m_entryValue;
}

CDropDownListButtonAction::~CDropDownListButtonAction() = default;

int CDropDownListButtonAction::GetEntryCount() const
{
  const int count = m_control.GetPositionsCount();
  if (count <= 0)
    return 0;
  // Callers work with the capped count, so texts, checked index and chosen position agree.
  return count < kMaxEntries ? count : kMaxEntries;
}

std::vector<Core::CCharString> CDropDownListButtonAction::GetEntryTexts()
{
  std::vector<Core::CCharString> texts;
  const int count = GetEntryCount();
  if (count <= 0)
    return texts;
  // Read again for each list, so the texts follow the parameter's current info.
  m_entryValue.info.SetFromInterface(*m_control.GetParamInfo());
  texts.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    // One value object formats all the entries, so each text is taken before the next pass
    // overwrites the value.
    m_entryValue.SetValue(m_control.PositionToValue(DropDownEntryPosition(i, count)));
    texts.emplace_back(m_entryText.GetValue());
  }
  return texts;
}

void CDropDownListButtonAction::Execute()
{
  GUI::IWidget* host = m_widget != nullptr ? m_widget->GetHost() : nullptr;
  if (host == nullptr)
    return;
  const int count = GetEntryCount();
  if (count <= 0)
    return;
  GUI::CPopupMenu menu;
  for (Core::CCharString const& text : GetEntryTexts()) {
    auto* entry = new Objects::CAction();
    entry->info.SetName(text.CStr());
    menu.AddActionItem(entry, 1);
  }
  // With 5 entries, position 0.5 gives trunc(0.5 * 4 + 0.5) = 2, the third item.
  const int current = static_cast<int>(std::trunc(m_control.GetPosition() * (count - 1) + 0.5));
  menu.SetItemChecked(current, true);
  m_control.BeginCapture();
  const Core::C2DPoint corner = m_widget->GetAbsolutePosition();
  const Core::C2DSize size = m_widget->GetSize();
  // A corner at (10, 20) and a size of 100 by 30 give (60, 35) in the host's client area, which is
  // then converted to screen coordinates for Track.
  POINT centre{corner.x + size.width / 2, corner.y + size.height / 2};
  ::ClientToScreen(host->GetHandle(), &centre);
  const int chosen = menu.Track(*host, Core::C2DPoint(centre.x, centre.y));
  // A single entry is position 0, not 0 / 0.
  const double position = DropDownEntryPosition(chosen, count);
  // A negative position writes nothing, but the capture begun before the menu still ends below.
  if (position >= 0.0)
    m_control.SetPosition(position);
  m_control.EndCapture();
}

// ---- user control

void CSkinParamDropDownUserControl::OnRightClick(GUI::IMouseEvent const& event)
{
  GUI::CMouseTarget::OnRightClick(event);
  m_control->BeginCapture();
  m_control->ResetToDefault();
  m_control->EndCapture();
}

void CSkinParamDropDownUserControl::OnKeyDown(GUI::IKeyEvent const& event)
{
  const char c = event.GetCharacter();
  if (event.GetKey() == GUI::IKeyEvent::kCharacter && (c == 'd' || c == 'D'))
    m_control->ResetToDefault();
  GUI::CKeyboardTarget::OnKeyDown(event);
}

bool CSkinParamDropDownUserControl::WantsKey(GUI::IKeyEvent const& event)
{
  const char c = event.GetCharacter();
  // Must match the test in OnKeyDown, so that the keys claimed are those handled.
  if (event.GetKey() == GUI::IKeyEvent::kCharacter && (c == 'd' || c == 'D'))
    return true;
  return GUI::CKeyboardTarget::WantsKey(event);
}

// ---- widgets

CGUIImageParamDropDownList::CGUIImageParamDropDownList(Controls::ICaptureParamObject* param)
    : Core::TRefHolder<CDropDownListButtonAction, 0>(param), CGUIImageActionButton(&GetRef()),
      m_dropDownControl(&GetUserControl(), &GetUserControl(), &GetRef().GetControl())
{
  // Until this is set Execute returns at once, as it finds its host through the widget.
  GetRef().SetWidget(this);
}

CGUIImageParamDropDownList::~CGUIImageParamDropDownList() = default;

CGUIInvisibleParamDropDownList::CGUIInvisibleParamDropDownList(Controls::ICaptureParamObject* param)
    : Core::TRefHolder<CDropDownListButtonAction, 0>(param), CGUIInvisibleActionButton(&GetRef()),
      m_dropDownControl(&GetUserControl(), &GetUserControl(), &GetRef().GetControl())
{
  GetRef().SetWidget(this);
}

CGUIInvisibleParamDropDownList::~CGUIInvisibleParamDropDownList() = default;

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
