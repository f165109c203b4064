#include "tests/Support/GUI/FakeHost.h"

#include <cstdlib>

namespace Orchid {
namespace GUI {
namespace Testing {

// The light widgets never ask their host for these.
System::ITimerProvider& CFakeHost::GetTimerProvider() { std::abort(); }
System::IThreadInvoker& CFakeHost::GetThreadInvoker() { std::abort(); }
Graphics::I2DDrawer const& CFakeHost::GetDrawer() const { std::abort(); }
Graphics::I2DDrawer& CFakeHost::GetDrawer() { std::abort(); }

}  // namespace Testing
}  // namespace GUI
}  // namespace Orchid
