// Bindings of widgets to string objects: a viewer that relays the text and its changes, and a
// control that also writes it and opens and closes edit gestures.
#pragma once

#include "Orchid/Core/Capture.h"
#include "Orchid/Core/Command.h"
#include "Orchid/Core/Connect.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/DataModel/Objects/CaptureInterfaces.h"
#include "Orchid/DataModel/Objects/StringInfo.h"

namespace Orchid {
namespace DataModel {
namespace Controls {

typedef TIConstCaptureObject<char const*, Objects::IConstStringInfo> IConstCaptureStringObject;
typedef TICaptureObject<char const*, Objects::IConstStringInfo> ICaptureStringObject;

// Holds no copy of the text. The string object is not owned and must outlive the viewer.
class CBaseStringViewer : public virtual IConstCaptureStringObject
{
public:
  explicit CBaseStringViewer(IConstCaptureStringObject& object);
  CBaseStringViewer(CBaseStringViewer const&) = delete;
  CBaseStringViewer& operator=(CBaseStringViewer const&) = delete;
  ~CBaseStringViewer() override;

  Core::IEventProvider* GetValueChangedEvents() const override { return &m_valueChangedEvents; }
  // Never null.
  char const* GetValue() const override;
  // The viewer's own gesture state.
  Core::IEventProvider* GetBeginCaptureEvents() const override { return &m_beginCaptureEvents; }
  Core::IEventProvider* GetEndCaptureEvents() const override { return &m_endCaptureEvents; }
  bool IsCaptured() const override { return m_captured; }
  Objects::IConstStringInfo const* GetInfo() const override { return m_object->GetInfo(); }
  Objects::IConstStringInfo const* GetInfo() override { return m_object->GetInfo(); }

protected:
  // Fires value-changed when the new object's text differs from the old one's.
  void ConnectObject(IConstCaptureStringObject& object);

  bool m_captured;
  mutable Core::CEventProvider m_beginCaptureEvents;
  mutable Core::CEventProvider m_endCaptureEvents;

private:
  void OnValueChanged() { m_valueChangedEvents.Notify(); }

  mutable Core::CEventProvider m_valueChangedEvents;
  IConstCaptureStringObject* m_object;
  Core::TCommand<CBaseStringViewer> m_changeListener;
};

class CStringViewer : public CBaseStringViewer, public virtual Core::TIConnect<IConstCaptureStringObject>
{
public:
  explicit CStringViewer(IConstCaptureStringObject& object) : CBaseStringViewer(object) {}

  // Null is ignored: a viewer is always bound.
  void Connect(IConstCaptureStringObject* object) override
  {
    if (object)
      ConnectObject(*object);
  }
};

// The string object must not be null.
class CStringControl : public CBaseStringViewer,
                       public virtual ICaptureStringObject,
                       public virtual Core::TIConnect<ICaptureStringObject>
{
public:
  explicit CStringControl(ICaptureStringObject* object) : CBaseStringViewer(*object), m_writableObject(object) {}

  // Forwarded unchanged: the string object decides whether anything changed.
  void SetValue(char const* text) override { m_writableObject->SetValue(text); }
  // Idempotent; the control's own events fire before the object hears of it.
  void BeginCapture() override;
  void EndCapture() override;

  ICaptureStringObject* GetWritableObject() const { return m_writableObject; }

  // Null is ignored: a control is always bound.
  void Connect(ICaptureStringObject* object) override;

private:
  ICaptureStringObject* m_writableObject;
};

}  // namespace Controls
}  // namespace DataModel
}  // namespace Orchid
