// A plain observable text with a capture state (a tooltip's text, for example).
#pragma once

#include "Orchid/Core/CharString.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/DataModel/Objects/CaptureInterfaces.h"

namespace Orchid {
namespace DataModel {

// The capture state is the Core capture's.
class CCaptureText : public virtual TICaptureValue<char const*>, public Core::CCapture
{
public:
  explicit CCaptureText(char const* text = nullptr);
  CCaptureText(CCaptureText const&) = delete;
  CCaptureText& operator=(CCaptureText const&) = delete;

  Core::IEventProvider* GetValueChangedEvents() const override { return &m_valueChangedEvents; }
  // Never null.
  char const* GetValue() const override { return m_value.CStr(); }

  // Stores and notifies on every call, also for an equal text.
  void SetValue(char const* text) override;

private:
  Core::CCharString m_value;
  mutable Core::CEventProvider m_valueChangedEvents;
};

namespace Objects {
using DataModel::CCaptureText;
}  // namespace Objects

}  // namespace DataModel
}  // namespace Orchid
