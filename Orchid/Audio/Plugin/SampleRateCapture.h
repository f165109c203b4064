// The sample rate the plug-in's DSP object runs at, as a read-only parameter that the editor
// and skins follow: set whenever processing is set up, read by the editor's proxies.
#pragma once

#include "Orchid/Audio/Plugin/ParamCaptures.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"
#include "Orchid/System/MTEventProvider.h"

#include <atomic>

namespace Orchid {
namespace Audio {
namespace Plugin {

// Threads: Set on the thread that sets processing up (a host thread, never while a block is
// processed); the rest on any thread. The value-changed listeners run on the setting thread.
class CSampleRateCapture : public virtual IConstParamCapture
{
public:
  // The largest rate a host may run the plug-in at, in Hz.
  static constexpr double kMaxRate = 768000.0;

  CSampleRateCapture();
  CSampleRateCapture(CSampleRateCapture const&) = delete;
  CSampleRateCapture& operator=(CSampleRateCapture const&) = delete;

  // Rates that are not a number, not above 0 or above kMaxRate are ignored; a change notifies.
  void Set(double rate);

  // 0 until the first set-up tells the rate.
  double GetValue() const override { return m_rate.load(std::memory_order_relaxed); }
  Core::IEventProvider* GetValueChangedEvents() const override { return &m_valueChanged; }
  // Never captured: nobody edits the rate.
  Core::IEventProvider* GetBeginCaptureEvents() const override { return &m_beginCapture; }
  Core::IEventProvider* GetEndCaptureEvents() const override { return &m_endCapture; }
  bool IsCaptured() const override { return false; }
  DataModel::Objects::IConstParamInfo const* GetInfo() const override { return &m_info; }
  DataModel::Objects::IConstParamInfo const* GetInfo() override { return &m_info; }

private:
  DataModel::Objects::CParamInfo m_info;
  std::atomic<double> m_rate{0.0};
  mutable System::CMTEventProvider m_valueChanged;
  mutable System::CMTEventProvider m_beginCapture;
  mutable System::CMTEventProvider m_endCapture;
};

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
