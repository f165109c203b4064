// Binding of a surface plot to a surface object (a function of x and y): one viewer
// configuration per axis, so that the plot can ask which z position the surface reaches at an
// (x, y) position.
#pragma once

#include "Orchid/Core/Capture.h"
#include "Orchid/Core/Command.h"
#include "Orchid/Core/Connect.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/Core/Update.h"
#include "Orchid/DataModel/Controls/ParamViewerConfig.h"
#include "Orchid/DataModel/Objects/CaptureInterfaces.h"
#include "Orchid/DataModel/Objects/SurfaceInfo.h"
#include "Orchid/Math/IBinaryFunction.h"

namespace Orchid {
namespace DataModel {
namespace Controls {

typedef TIConstCaptureObject<Math::IBinaryFunction const&, Objects::IConstSurfaceInfo> IConstCaptureSurfaceObject;

class ISurfaceViewer : public virtual Core::IConstCapture
{
public:
  virtual IParamViewerConfig* GetXConfig() = 0;
  virtual IParamViewerConfig const* GetXConfig() const = 0;
  virtual IParamViewerConfig* GetYConfig() = 0;
  virtual IParamViewerConfig const* GetYConfig() const = 0;
  virtual IParamViewerConfig* GetZConfig() = 0;
  virtual IParamViewerConfig const* GetZConfig() const = 0;
  // The z position of the surface at (xPosition, yPosition).
  virtual double GetSurfacePosition(double xPosition, double yPosition, bool clamp) const = 0;
  virtual void ResetPositionsCounts() = 0;
  // The surface or an axis changed, or another surface was connected.
  virtual Core::IEventProvider* GetRedrawEvents() const = 0;
  virtual Core::IEventProvider* GetAxesChangedEvents() const = 0;
  virtual Core::IEventProvider* GetZoomEvents() const = 0;
  virtual IConstCaptureSurfaceObject* GetSurface() const = 0;
};

// The surface is not owned and must outlive the viewer; its capture state is relayed.
class CSurfaceViewer : public virtual ISurfaceViewer,
                       public virtual Core::IConstCapture,
                       public virtual Core::IUpdate,
                       public virtual Core::TIConnect<IConstCaptureSurfaceObject>
{
public:
  explicit CSurfaceViewer(IConstCaptureSurfaceObject& surface);
  CSurfaceViewer(CSurfaceViewer const&) = delete;
  CSurfaceViewer& operator=(CSurfaceViewer const&) = delete;
  ~CSurfaceViewer() override;

  IParamViewerConfig* GetXConfig() override { return &m_xAxis; }
  IParamViewerConfig const* GetXConfig() const override { return &m_xAxis; }
  IParamViewerConfig* GetYConfig() override { return &m_yAxis; }
  IParamViewerConfig const* GetYConfig() const override { return &m_yAxis; }
  IParamViewerConfig* GetZConfig() override { return &m_zAxis; }
  IParamViewerConfig const* GetZConfig() const override { return &m_zAxis; }
  IConstCaptureSurfaceObject* GetSurface() const override { return m_surface; }
  double GetSurfacePosition(double xPosition, double yPosition, bool clamp) const override;
  void ResetPositionsCounts() override;
  Core::IEventProvider* GetRedrawEvents() const override { return &m_redrawEvents; }
  Core::IEventProvider* GetAxesChangedEvents() const override { return &m_axesChangedEvents; }
  Core::IEventProvider* GetZoomEvents() const override { return &m_zoomEvents; }

  Core::IEventProvider* GetBeginCaptureEvents() const override { return &m_beginCaptureEvents; }
  Core::IEventProvider* GetEndCaptureEvents() const override { return &m_endCaptureEvents; }
  bool IsCaptured() const override { return m_surface->IsCaptured(); }

  // Fires the redraw events.
  void Update() override;

  // Null is ignored: a viewer is always bound.
  void Connect(IConstCaptureSurfaceObject* surface) override;

private:
  void AttachSurface();
  void DetachSurface();
  void OnAxisChanged();
  void OnAxisZoomed() { m_zoomEvents.Notify(); }
  void OnBeginCapture() { m_beginCaptureEvents.Notify(); }
  void OnEndCapture() { m_endCaptureEvents.Notify(); }

  IConstCaptureSurfaceObject* m_surface;
  CParamViewerConfig m_xAxis;
  CParamViewerConfig m_yAxis;
  CParamViewerConfig m_zAxis;
  mutable Core::CEventProvider m_redrawEvents;
  mutable Core::CEventProvider m_beginCaptureEvents;
  mutable Core::CEventProvider m_endCaptureEvents;
  mutable Core::CEventProvider m_axesChangedEvents;
  mutable Core::CEventProvider m_zoomEvents;
  Core::TCommand<Core::IUpdate> m_valueListener;
  Core::TCommand<CSurfaceViewer> m_beginListener;
  Core::TCommand<CSurfaceViewer> m_endListener;
  Core::TCommand<CSurfaceViewer> m_axisListener;  // changed events of the three axes
  Core::TCommand<CSurfaceViewer> m_zoomListener;  // zoom-changed events of the three axes
};

}  // namespace Controls
}  // namespace DataModel
}  // namespace Orchid
