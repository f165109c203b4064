/*
 * Attaches one focus listener to a button the first time it is made the default; a later focus
 * change runs that listener, which calls SetDefaultButton again and moves the flag. Buttons are
 * referenced, never deleted, so they must still exist when Clear or the destructor detaches the
 * listeners.
 */
#include "Orchid/GUI/DefaultButtonManager.h"

#include "Orchid/GUI/IButton.h"

namespace Orchid {
namespace GUI {

CDefaultButtonManager::~CDefaultButtonManager() { Clear(); }

void CDefaultButtonManager::SetDefaultButton(IButton* button)
{
  if (!button) {
    m_default = nullptr;
    return;
  }
  bool known = false;
  for (CButtonFocusCommand* node : m_buttons)
    known = known || &node->GetButton() == button;
  if (!known) {
    CButtonFocusCommand* command = new CButtonFocusCommand(*this, *button);
    button->GetFocusChangedEvents().AddListener(command);
    m_buttons.push_back(command);
  }
  // Clearing comes first so that a button which is already the default ends with its flag set.
  if (m_default)
    m_default->SetDefault(false);
  button->SetDefault(true);
  m_default = button;
}

void CDefaultButtonManager::Clear()
{
  for (CButtonFocusCommand* node : m_buttons) {
    Core::ICommand* command = node;
    node->GetButton().GetFocusChangedEvents().RemoveListener(command, true);
  }
  m_buttons.clear();
}

void CDefaultButtonManager::CButtonFocusCommand::Execute() { m_manager.SetDefaultButton(&m_button); }

}  // namespace GUI
}  // namespace Orchid
