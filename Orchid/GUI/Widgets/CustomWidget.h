// The base of owner-drawn child widgets: a plain child window of the toolkit that clips its
// children.
#pragma once

#include "Orchid/GUI/Widgets/Widget.h"

namespace Orchid {
namespace GUI {

class CCustomWidget : public CWidget
{
public:
  bool Create(IWidget& parent) override;

protected:
  // Makes the window receive double clicks; takes effect at the next creation.
  void SetDoubleClicks(bool doubleClicks) { m_doubleClicks = doubleClicks; }

private:
  bool m_doubleClicks = false;
};

}  // namespace GUI
}  // namespace Orchid
