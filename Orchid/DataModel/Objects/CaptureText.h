// A plain observable text with a capture state (a tooltip's text, for example).
#pragma once

#include "Orchid/Core/CharString.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/DataModel/Objects/CaptureInterfaces.h"

namespace Orchid
{
namespace DataModel
{

class CCaptureText : public virtual TICaptureValue<char const*>
{
public:
  explicit CCaptureText(char const* text = nullptr);
  CCaptureText(CCaptureText const&) = delete;
  CCaptureText& operator=(CCaptureText const&) = delete;

  Core::IEventProvider* GetValueChangedEvents() const override { return &m_valueChangedEvents; }
  // Never null.
  char const* GetValue() const override { return m_value.CStr(); }
  Core::IEventProvider* GetBeginCaptureEvents() const override { return &m_beginCaptureEvents; }
  Core::IEventProvider* GetEndCaptureEvents() const override { return &m_endCaptureEvents; }
  bool IsCaptured() const override { return m_captured; }

  // Stores and notifies on every call, also for an equal text.
  void SetValue(char const* text) override;
  void BeginCapture() override;
  void EndCapture() override;

private:
  Core::CCharString m_value;
  mutable Core::CEventProvider m_valueChangedEvents;
  mutable Core::CEventProvider m_beginCaptureEvents;
  mutable Core::CEventProvider m_endCaptureEvents;
  bool m_captured;
};

namespace Objects
{
using DataModel::CCaptureText;
} // namespace Objects

} // namespace DataModel
} // namespace Orchid
