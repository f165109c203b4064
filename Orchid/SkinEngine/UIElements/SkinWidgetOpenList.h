// The list of the widgets whose native windows are created once the whole skin is read, each
// with the command that opens it, in document order.
#pragma once

#include "Orchid/Core/Command.h"

namespace Orchid {
namespace SkinEngine {

class ISkinWidgetOpenList
{
public:
  // Takes the command over (null: an entry without command). The key names the widget.
  virtual void AddOpenWidget(void const* key, Core::ICommand* command) = 0;
  // Deletes the command of the first entry with the key and drops the entry; false without one.
  virtual bool RemoveOpenWidget(void const* key) = 0;
  virtual ~ISkinWidgetOpenList() = default;
};

}  // namespace SkinEngine
}  // namespace Orchid
