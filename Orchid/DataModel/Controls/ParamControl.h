// Editing binding of a widget to a parameter: writes by position, opens and closes the edit
// gesture that the host records as one automation step, and carries the enabled state and the
// fine mode of mouse, wheel and keyboard controls.
#pragma once

#include "Orchid/Core/Capture.h"
#include "Orchid/Core/Connect.h"
#include "Orchid/Core/Enable.h"
#include "Orchid/DataModel/Controls/ParamViewer.h"

#include <cstdint>

namespace Orchid {
namespace DataModel {
namespace Controls {

class IParamControl : public virtual IParamViewer,
                      public virtual Core::ICapture,
                      public virtual Core::IEnable,
                      public virtual Core::IConstEnable
{
public:
  // Ignored while disabled; the position is clamped to [0, 1], and the value it maps to to the
  // parameter's range (a mapping that gives no number writes nothing). Opens no gesture.
  virtual void SetPosition(double position) = 0;
  // As SetPosition, but a position beyond the view is kept: it is brought only to where the
  // parameter's range ends on the view, so that a drag from a value beyond the view moves it from
  // where it is.
  virtual void SetUnclampedPosition(double position) = 0;
  // Ignored while disabled; writes the exact default value.
  virtual void ResetToDefault() = 0;
  // Start a capture of the parameter-capture relay without touching the parameter; the
  // parameter's own end of capture ends it.
  virtual void BeginRelayCapture() = 0;
  virtual void BeginRelayCaptureAgain() = 0;
  virtual void SetFineMode(bool on) = 0;
  virtual bool IsFineMode() const = 0;
  // Factors below 1 become 1.
  virtual void SetFineFactor(int factor) = 0;
  virtual int GetFineFactor() const = 0;
  virtual ICaptureParamObject* GetWritableParam() const = 0;
  // Steps per page key.
  virtual double GetPageFactor() const = 0;
  // The gesture of one input of the widget (a drag, a key held, a wheel notch, a reset, an open
  // dialog): the first hold begins the capture, the last release ends it, so inputs that overlap
  // share one capture and none ends another's. While a hold lasts, every write is inside a
  // capture, even after someone else ended it. A release without a hold does nothing.
  virtual void HoldGesture() = 0;
  virtual void ReleaseGesture() = 0;
};

// The parameter is not owned and must outlive the control; it must not be null.
class CParamControl : public CBaseParamViewer,
                      public virtual IParamControl,
                      public virtual Core::ICapture,
                      public virtual Core::IEnable,
                      public virtual Core::IConstEnable,
                      public virtual Core::TIConnect<ICaptureParamObject>
{
public:
  explicit CParamControl(ICaptureParamObject* param);

  // ICapture: idempotent; the control's own events fire before the parameter hears of it.
  void BeginCapture() override;
  void EndCapture() override;

  // IEnable
  void SetEnabled(bool enabled) override { m_enabled.SetEnabled(enabled); }
  bool IsEnabled() const override { return m_enabled.IsEnabled(); }
  Core::IEventProvider* GetEnableChangedEvents() const override { return m_enabled.GetEnableChangedEvents(); }

  // IParamControl
  void SetPosition(double position) override;
  void SetUnclampedPosition(double position) override;
  void ResetToDefault() override;
  void BeginRelayCapture() override { m_paramCapture.BeginCapture(); }
  void BeginRelayCaptureAgain() override { m_paramCapture.BeginCapture(); }
  void SetFineMode(bool on) override;
  bool IsFineMode() const override { return m_fineMode; }
  void SetFineFactor(int factor) override;
  int GetFineFactor() const override { return m_fineFactor; }
  ICaptureParamObject* GetWritableParam() const override { return m_writableParam; }
  double GetPageFactor() const override { return m_pageFactor; }
  void HoldGesture() override;
  void ReleaseGesture() override;
  int GetGestureHolds() const { return m_gestureHolds; }

  // Follows another description without changing the parameter.
  using CParamViewerConfig::Connect;
  // Null is ignored: a control is always bound. A gesture open on the old parameter ends there,
  // and one that inputs still hold goes on on the new one.
  void Connect(ICaptureParamObject* param) override;

private:
  // Writes the value of a position already brought into its bounds.
  void WritePosition(double position);
  // Reopens the capture that someone ended while inputs hold their gestures.
  void KeepHeldGestureOpen();

  Core::CEnable m_enabled;
  ICaptureParamObject* m_writableParam;
  double m_pageFactor;
  std::int32_t m_fineFactor;
  bool m_fineMode;
  int m_gestureHolds;
};

}  // namespace Controls
}  // namespace DataModel
}  // namespace Orchid
