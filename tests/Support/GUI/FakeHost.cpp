#include "FakeHost.h"

#include <cstdlib>

namespace LightWidgetsTest {

// The light widgets never ask their host for these.
Orchid::System::ITimerProvider& CFakeHost::GetTimerProvider() { std::abort(); }
Orchid::System::IThreadInvoker& CFakeHost::GetThreadInvoker() { std::abort(); }
Orchid::Graphics::I2DDrawer const& CFakeHost::GetDrawer() const { std::abort(); }
Orchid::Graphics::I2DDrawer& CFakeHost::GetDrawer() { std::abort(); }

}  // namespace LightWidgetsTest
