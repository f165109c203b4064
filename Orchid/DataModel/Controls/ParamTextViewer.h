// A parameter's value as an observable text, and the reverse direction for typed text: the
// text binding of tooltips, text fields, edit boxes and captions.
#pragma once

#include "Orchid/Core/CharString.h"
#include "Orchid/Core/Command.h"
#include "Orchid/Core/Connect.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/Core/Update.h"
#include "Orchid/DataModel/Controls/ParamViewer.h"
#include "Orchid/DataModel/Objects/CaptureInterfaces.h"
#include "Orchid/DataModel/Objects/ParamDataToText.h"

namespace Orchid {
namespace DataModel {
namespace Controls {

class IParamTextViewer : public virtual TIConstCaptureValue<char const*>
{
public:
  virtual IConstCaptureParamObject* GetParam() const = 0;
};

class IParamTextControl : public virtual IParamTextViewer, public virtual TICaptureValue<char const*>
{
public:
  virtual ICaptureParamObject* GetWritableParam() const = 0;
};

// The text is re-formatted whenever the value, the description or the formatter changes;
// text-changed fires only when the text differs. The capture events relay the parameter's.
// The parameter is not owned and must outlive the viewer.
class CBaseParamTextViewer : public virtual IParamTextViewer, public virtual Core::IUpdate
{
public:
  explicit CBaseParamTextViewer(IConstCaptureParamObject& param);
  CBaseParamTextViewer(CBaseParamTextViewer const&) = delete;
  CBaseParamTextViewer& operator=(CBaseParamTextViewer const&) = delete;
  ~CBaseParamTextViewer() override;

  // Never null.
  char const* GetValue() const override { return m_text.CStr(); }
  Core::IEventProvider* GetValueChangedEvents() const override { return &m_textChangedEvents; }
  Core::IEventProvider* GetBeginCaptureEvents() const override { return &m_beginCaptureEvents; }
  Core::IEventProvider* GetEndCaptureEvents() const override { return &m_endCaptureEvents; }
  bool IsCaptured() const override { return m_param->IsCaptured(); }
  IConstCaptureParamObject* GetParam() const override { return m_param; }

  void Update() override;

  // Configured by the owning widget's element handler; each change re-formats the text.
  Objects::CParamDataToText& GetFormatter() { return m_formatter; }
  Objects::CParamDataToText const& GetFormatter() const { return m_formatter; }

protected:
  void ConnectParam(IConstCaptureParamObject& param);

  Objects::CParamDataToText m_formatter;
  Core::CCharString m_text;
  mutable Core::CEventProvider m_textChangedEvents;

private:
  void OnBeginCapture() { m_beginCaptureEvents.Notify(); }
  void OnEndCapture() { m_endCaptureEvents.Notify(); }
  void OnDescriptionChanged();

  IConstCaptureParamObject* m_param;
  mutable Core::CEventProvider m_beginCaptureEvents;
  mutable Core::CEventProvider m_endCaptureEvents;
  Core::TCommand<Core::IUpdate> m_valueListener;
  Core::TCommand<CBaseParamTextViewer> m_captureBeginListener;
  Core::TCommand<CBaseParamTextViewer> m_captureEndListener;
  Core::TCommand<CBaseParamTextViewer> m_descriptionListener;
};

class CParamTextViewer : public CBaseParamTextViewer, public virtual Core::TIConnect<IConstCaptureParamObject>
{
public:
  explicit CParamTextViewer(IConstCaptureParamObject& param) : CBaseParamTextViewer(param) {}

  // Null is ignored: a viewer is always bound.
  void Connect(IConstCaptureParamObject* param) override
  {
    if (param)
      ConnectParam(*param);
  }
};

// The parameter must not be null.
class CParamTextControl : public CBaseParamTextViewer,
                          public virtual IParamTextControl,
                          public virtual Core::TIConnect<ICaptureParamObject>
{
public:
  explicit CParamTextControl(ICaptureParamObject* param) : CBaseParamTextViewer(*param), m_writableParam(param) {}

  // Parses the text with the description's converter, with or without the unit
  // (ParseParamValueText); an accepted finite value is clamped to
  // the range and written, a rejected text (also "nan", "inf") is replaced by the text of the
  // unchanged value.
  void SetValue(char const* text) override;
  // The parameter's own gesture, opened once and closed once: a second begin and an end
  // without a begin are ignored.
  void BeginCapture() override;
  void EndCapture() override;
  ICaptureParamObject* GetWritableParam() const override { return m_writableParam; }
  bool IsGestureOpen() const { return m_gestureOpen; }

  // Null is ignored: a control is always bound. A gesture it opened on the old parameter ends
  // there.
  void Connect(ICaptureParamObject* param) override;

private:
  ICaptureParamObject* m_writableParam;
  bool m_gestureOpen = false;
};

}  // namespace Controls
}  // namespace DataModel
}  // namespace Orchid
