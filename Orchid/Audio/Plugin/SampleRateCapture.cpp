#include "Orchid/Audio/Plugin/SampleRateCapture.h"

namespace Orchid {
namespace Audio {
namespace Plugin {

namespace {
// What a host runs at when it says nothing else.
constexpr double kUsualRate = 44100.0;
}  // namespace

CSampleRateCapture::CSampleRateCapture()
    : m_info(DataModel::Objects::Real, "Sample Rate", "Hz", nullptr, 0.0, kMaxRate, kUsualRate)
{
}

void CSampleRateCapture::Set(double rate)
{
  if (!(rate > 0.0 && rate <= kMaxRate))
    return;
  if (m_rate.exchange(rate, std::memory_order_relaxed) != rate)
    m_valueChanged.Notify();
}

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
