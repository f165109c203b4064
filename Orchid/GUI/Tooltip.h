// A native tooltip with its own settable text.
#pragma once

#include "Orchid/Core/Holder.h"
#include "Orchid/DataModel/Objects/CaptureText.h"
#include "Orchid/GUI/TooltipBase.h"

namespace Orchid {
namespace GUI {
namespace Widgets {

class CTooltip : public Core::THolder<DataModel::CCaptureText>, public CTooltipBase
{
public:
  explicit CTooltip(int style = kPlain);

  void SetText(char const* text) { GetHeld().SetValue(text); }
  char const* GetText() const { return GetHeld().GetValue(); }
};

}  // namespace Widgets
}  // namespace GUI
}  // namespace Orchid
