/*
 * Binds a surface plot to a surface object and gathers what can change it into a few events. Value
 * changes go straight to the redraw events, axis changes to the axes-changed events and then the
 * redraw ones, and zoom changes to the zoom events. Capture events are passed on, while the
 * capture state is read from the surface. The listeners on the surface move with Connect; those on
 * the axes stay for the viewer's lifetime.
 */
#include "Orchid/DataModel/Controls/SurfaceViewer.h"

namespace Orchid {
namespace DataModel {
namespace Controls {

CSurfaceViewer::CSurfaceViewer(IConstCaptureSurfaceObject& surface)
    : m_surface(&surface), m_xAxis(*surface.GetInfo()->GetXInfo()), m_yAxis(*surface.GetInfo()->GetYInfo()),
      m_zAxis(*surface.GetInfo()->GetZInfo()), m_valueListener(this, &Core::IUpdate::Update),
      m_beginListener(this, &CSurfaceViewer::OnBeginCapture), m_endListener(this, &CSurfaceViewer::OnEndCapture),
      m_axisListener(this, &CSurfaceViewer::OnAxisChanged), m_zoomListener(this, &CSurfaceViewer::OnAxisZoomed)
{
  for (CParamViewerConfig* axis : {&m_xAxis, &m_yAxis, &m_zAxis}) {
    axis->GetChangedEvents()->AddListener(&m_axisListener);
    axis->GetZoomChangedEvents()->AddListener(&m_zoomListener);
  }
  AttachSurface();
}

CSurfaceViewer::~CSurfaceViewer()
{
  DetachSurface();
  for (CParamViewerConfig* axis : {&m_xAxis, &m_yAxis, &m_zAxis}) {
    axis->GetChangedEvents()->RemoveListener(&m_axisListener);
    axis->GetZoomChangedEvents()->RemoveListener(&m_zoomListener);
  }
}

void CSurfaceViewer::AttachSurface()
{
  m_surface->GetValueChangedEvents()->AddListener(&m_valueListener);
  m_surface->GetBeginCaptureEvents()->AddListener(&m_beginListener);
  m_surface->GetEndCaptureEvents()->AddListener(&m_endListener);
}

void CSurfaceViewer::DetachSurface()
{
  m_surface->GetValueChangedEvents()->RemoveListener(&m_valueListener);
  m_surface->GetBeginCaptureEvents()->RemoveListener(&m_beginListener);
  m_surface->GetEndCaptureEvents()->RemoveListener(&m_endListener);
}

void CSurfaceViewer::Connect(IConstCaptureSurfaceObject* surface)
{
  if (!surface)
    return;
  // Detaching works through m_surface, so it must run before the pointer changes; otherwise the
  // old surface would keep this viewer's listeners.
  DetachSurface();
  m_surface = surface;
  AttachSurface();
  // m_surface is already the new one, so an axis that fires while it is rebound causes a redraw
  // from the new surface.
  m_xAxis.Connect(*m_surface->GetInfo()->GetXInfo());
  m_yAxis.Connect(*m_surface->GetInfo()->GetYInfo());
  m_zAxis.Connect(*m_surface->GetInfo()->GetZInfo());
  m_redrawEvents.Notify();
}

double CSurfaceViewer::GetSurfacePosition(double xPosition, double yPosition, bool clamp) const
{
  const double x = m_xAxis.PositionToValue(xPosition);
  const double y = m_yAxis.PositionToValue(yPosition);
  // The surface takes parameter values, not positions, hence the conversions on both sides; clamp
  // applies to this last one alone.
  return m_zAxis.ValueToPosition(m_surface->GetValue().Evaluate(x, y), clamp);
}

void CSurfaceViewer::ResetPositionsCounts()
{
  m_xAxis.ResetPositionsCount();
  m_yAxis.ResetPositionsCount();
  m_zAxis.ResetPositionsCount();
}

void CSurfaceViewer::Update() { m_redrawEvents.Notify(); }

void CSurfaceViewer::OnAxisChanged()
{
  m_axesChangedEvents.Notify();
  m_redrawEvents.Notify();
}

}  // namespace Controls
}  // namespace DataModel
}  // namespace Orchid
