// A click-free switch between two sets of streams, A and B, fading over 10 ms.
#pragma once

#include "Orchid/Audio/DSP/StreamOperations.h"

#include <cstdint>

namespace Orchid {
namespace Audio {
namespace DSP {

class CCrossFader
{
public:
  CCrossFader() = default;
  CCrossFader(CCrossFader const&) = default;
  CCrossFader& operator=(CCrossFader const&) = default;
  virtual ~CCrossFader() = default;

  // Settles at the current target with a 10 ms step (0 without a sample rate).
  void Setup(double sampleRate);
  // true heads for B, false for A; a repeated request changes nothing.
  void SetSilent(bool silent);
  // Any fade jumps to its end.
  void Reset();
  // out = A + (B - A) * value per sample while fading, else a copy of the target. The output
  // may be A itself.
  void Process(CConstStreams const& a, CConstStreams const& b, CStreams& output, std::int32_t sampleCount);

  bool IsFading() const { return m_fading; }
  bool IsSilent() const { return m_silent; }
  float GetValue() const { return m_value; }
  float GetStep() const { return m_step; }

private:
  double m_sampleRate = 0.0;
  bool m_fading = false;
  // 0 = A only, 1 = B only.
  float m_value = 0.0f;
  // Positive while heading for B.
  float m_step = 0.0f;
  bool m_silent = false;
};

}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
