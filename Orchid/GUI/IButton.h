// A push button as a window's default-button manager drives it.
#pragma once

#include "Orchid/GUI/IObject.h"

namespace Orchid {
namespace GUI {

class IButton : public virtual IObject
{
public:
  // Shows the button as the one that Return presses.
  virtual void SetDefault(bool isDefault) = 0;
  virtual void Click() = 0;
  ~IButton() override = default;
};

}  // namespace GUI
}  // namespace Orchid
