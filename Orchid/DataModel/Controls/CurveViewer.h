// Binding of a curve graph to a curve object: one viewer configuration per axis, so that the
// graph can ask which vertical position the curve reaches at a horizontal position.
#pragma once

#include "Orchid/Core/Capture.h"
#include "Orchid/Core/Command.h"
#include "Orchid/Core/Connect.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/Core/Update.h"
#include "Orchid/DataModel/Controls/ParamViewerConfig.h"
#include "Orchid/DataModel/Objects/CaptureInterfaces.h"
#include "Orchid/DataModel/Objects/CurveInfo.h"
#include "Orchid/Math/IFunction.h"

namespace Orchid {
namespace DataModel {
namespace Controls {

typedef TIConstCaptureObject<Math::IFunction const&, Objects::IConstCurveInfo> IConstCaptureCurveObject;

class ICurveViewer : public virtual Core::IConstCapture
{
public:
  virtual void SetVertical(bool vertical) = 0;
  virtual bool IsVertical() const = 0;
  virtual IParamViewerConfig* GetXConfig() = 0;
  virtual IParamViewerConfig const* GetXConfig() const = 0;
  virtual IParamViewerConfig* GetYConfig() = 0;
  virtual IParamViewerConfig const* GetYConfig() const = 0;
  virtual IConstCaptureCurveObject* GetCurve() const = 0;
  // The y position of the curve at x position `xPosition`.
  virtual double GetCurvePosition(double xPosition, bool clamp) const = 0;
  virtual void ResetPositionsCounts() = 0;
  // The curve, an axis or the orientation changed, or another curve was connected.
  virtual Core::IEventProvider* GetRedrawEvents() const = 0;
  virtual Core::IEventProvider* GetAxesChangedEvents() const = 0;
  virtual Core::IEventProvider* GetZoomEvents() const = 0;
};

// The curve is not owned and must outlive the viewer; its capture state is relayed.
class CCurveViewer : public virtual ICurveViewer,
                     public virtual Core::IConstCapture,
                     public virtual Core::IUpdate,
                     public virtual Core::TIConnect<IConstCaptureCurveObject>
{
public:
  explicit CCurveViewer(IConstCaptureCurveObject& curve);
  CCurveViewer(CCurveViewer const&) = delete;
  CCurveViewer& operator=(CCurveViewer const&) = delete;
  ~CCurveViewer() override;

  void SetVertical(bool vertical) override;
  bool IsVertical() const override { return m_vertical; }
  IParamViewerConfig* GetXConfig() override { return &m_xAxis; }
  IParamViewerConfig const* GetXConfig() const override { return &m_xAxis; }
  IParamViewerConfig* GetYConfig() override { return &m_yAxis; }
  IParamViewerConfig const* GetYConfig() const override { return &m_yAxis; }
  IConstCaptureCurveObject* GetCurve() const override { return m_curve; }
  double GetCurvePosition(double xPosition, bool clamp) const override;
  void ResetPositionsCounts() override;
  Core::IEventProvider* GetRedrawEvents() const override { return &m_redrawEvents; }
  Core::IEventProvider* GetAxesChangedEvents() const override { return &m_axesChangedEvents; }
  Core::IEventProvider* GetZoomEvents() const override { return &m_zoomEvents; }

  Core::IEventProvider* GetBeginCaptureEvents() const override { return &m_beginCaptureEvents; }
  Core::IEventProvider* GetEndCaptureEvents() const override { return &m_endCaptureEvents; }
  bool IsCaptured() const override { return m_curve->IsCaptured(); }

  // Fires the redraw events.
  void Update() override;

  // Null is ignored: a viewer is always bound.
  void Connect(IConstCaptureCurveObject* curve) override;

private:
  void AttachCurve();
  void DetachCurve();
  void OnAxisChanged();
  void OnAxisZoomed() { m_zoomEvents.Notify(); }
  void OnBeginCapture() { m_beginCaptureEvents.Notify(); }
  void OnEndCapture() { m_endCaptureEvents.Notify(); }

  IConstCaptureCurveObject* m_curve;
  CParamViewerConfig m_xAxis;
  CParamViewerConfig m_yAxis;
  mutable Core::CEventProvider m_redrawEvents;
  mutable Core::CEventProvider m_beginCaptureEvents;
  mutable Core::CEventProvider m_endCaptureEvents;
  mutable Core::CEventProvider m_axesChangedEvents;
  mutable Core::CEventProvider m_zoomEvents;
  Core::TCommand<Core::IUpdate> m_valueListener;
  Core::TCommand<CCurveViewer> m_beginListener;
  Core::TCommand<CCurveViewer> m_endListener;
  bool m_vertical;
  Core::TCommand<CCurveViewer> m_axisListener;  // changed events of both axes
  Core::TCommand<CCurveViewer> m_zoomListener;  // zoom-changed events of both axes
};

}  // namespace Controls
}  // namespace DataModel
}  // namespace Orchid
