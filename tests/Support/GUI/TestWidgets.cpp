/*
 * Formats a mouse event as recorder name, event word and position, for example "knob down 12,5",
 * and appends it to the shared log.
 */
#include "tests/Support/GUI/TestWidgets.h"

#include <sstream>

namespace Orchid {
namespace GUI {
namespace Testing {

void CEventRecorder::Add(char const* what, IMouseEvent const& e)
{
  std::ostringstream text;
  text << m_name << ' ' << what << ' ' << e.GetPosition().x << ',' << e.GetPosition().y;
  m_log.push_back(text.str());
}

}  // namespace Testing
}  // namespace GUI
}  // namespace Orchid
