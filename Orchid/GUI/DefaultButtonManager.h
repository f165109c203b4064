// The default button of a window: the registered button that last changed focus, or the one
// set explicitly.
#pragma once

#include "Orchid/Core/Command.h"

#include <vector>

namespace Orchid {
namespace GUI {

class IButton;

class CDefaultButtonManager
{
public:
  CDefaultButtonManager() = default;
  CDefaultButtonManager(CDefaultButtonManager const&) = delete;
  CDefaultButtonManager& operator=(CDefaultButtonManager const&) = delete;
  ~CDefaultButtonManager();

  // Registers a new button (it becomes the default whenever its focus changes), takes the
  // default flag from the old default and gives it to button. Null only forgets the current one.
  void SetDefaultButton(IButton* button);
  IButton* GetDefaultButton() const { return m_default; }
  // Unregisters every button.
  void Clear();

  class CButtonFocusCommand : public Core::ICommand
  {
  public:
    CButtonFocusCommand(CDefaultButtonManager& manager, IButton& button) : m_manager(manager), m_button(button) {}
    void Execute() override;
    IButton& GetButton() const { return m_button; }

  private:
    CDefaultButtonManager& m_manager;
    IButton& m_button;
  };

private:
  IButton* m_default = nullptr;
  std::vector<CButtonFocusCommand*> m_buttons;
};

}  // namespace GUI
}  // namespace Orchid
