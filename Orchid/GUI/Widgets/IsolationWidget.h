// A plain child window that separates a tree of widgets from a window the toolkit does not own.
#pragma once

#include "Orchid/GUI/Widgets/Widget.h"

namespace Orchid {
namespace GUI {

class CIsolationWidget : public CWidget
{
public:
  bool Create(IWidget& parent) override;
};

}  // namespace GUI
}  // namespace Orchid
