// Observable texts with a description: read-only and writable.
#pragma once

#include "Orchid/Core/CharString.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/DataModel/Objects/CaptureInterfaces.h"
#include "Orchid/DataModel/Objects/StringInfo.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

class CConstCaptureString : public virtual TIConstCaptureObject<char const*, IConstStringInfo>
{
public:
  // Null gives "".
  explicit CConstCaptureString(char const* text = nullptr);
  CConstCaptureString(CConstCaptureString const&) = delete;
  CConstCaptureString& operator=(CConstCaptureString const&) = delete;

  Core::IEventProvider* GetValueChangedEvents() const override { return &m_valueChangedEvents; }
  // Never null.
  char const* GetValue() const override { return m_value.CStr(); }
  Core::IEventProvider* GetBeginCaptureEvents() const override { return &m_beginCaptureEvents; }
  Core::IEventProvider* GetEndCaptureEvents() const override { return &m_endCaptureEvents; }
  bool IsCaptured() const override { return m_captured; }
  IConstStringInfo const* GetInfo() const override { return &info; }
  IConstStringInfo const* GetInfo() override { return &info; }

  // The description, configured by the owner.
  CStringInfo info;

protected:
  Core::CCharString m_value;
  mutable Core::CEventProvider m_valueChangedEvents;
  mutable Core::CEventProvider m_beginCaptureEvents;
  mutable Core::CEventProvider m_endCaptureEvents;
  bool m_captured;
};

class CCaptureString : public CConstCaptureString, public virtual TICaptureObject<char const*, IConstStringInfo>
{
public:
  CCaptureString();

  // Nothing happens for an equal text (null counts as ""); otherwise AssignValue, then notify.
  void SetValue(char const* text) override;
  void BeginCapture() override;
  void EndCapture() override;

  // Stores the text without notification; SetValue stores through it.
  virtual void AssignValue(char const* text);
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
