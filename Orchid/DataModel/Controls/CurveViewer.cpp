/*
 * Answers where a curve runs on a graph: a horizontal position becomes a value on the x axis, the
 * curve's function is evaluated there, and the y axis turns the result back into a position.
 * Listeners on the curve and on both axes feed the viewer's own redraw, axes, zoom and capture
 * events. Connecting another curve moves only the curve listeners, since the axis objects live as
 * long as the viewer.
 */
#include "Orchid/DataModel/Controls/CurveViewer.h"

namespace Orchid {
namespace DataModel {
namespace Controls {

CCurveViewer::CCurveViewer(IConstCaptureCurveObject& curve)
    : m_curve(&curve), m_xAxis(*curve.GetInfo()->GetXInfo()), m_yAxis(*curve.GetInfo()->GetYInfo()),
      m_valueListener(this, &Core::IUpdate::Update), m_beginListener(this, &CCurveViewer::OnBeginCapture),
      m_endListener(this, &CCurveViewer::OnEndCapture), m_vertical(false),
      m_axisListener(this, &CCurveViewer::OnAxisChanged), m_zoomListener(this, &CCurveViewer::OnAxisZoomed)
{
  for (CParamViewerConfig* axis : {&m_xAxis, &m_yAxis}) {
    // Both axes share one listener object, so the handlers cannot tell which axis changed.
    axis->GetChangedEvents()->AddListener(&m_axisListener);
    axis->GetZoomChangedEvents()->AddListener(&m_zoomListener);
  }
  AttachCurve();
}

CCurveViewer::~CCurveViewer()
{
  // The curve outlives the viewer, so its providers must let go of these listeners before they are
  // destroyed.
  DetachCurve();
  for (CParamViewerConfig* axis : {&m_xAxis, &m_yAxis}) {
    axis->GetChangedEvents()->RemoveListener(&m_axisListener);
    axis->GetZoomChangedEvents()->RemoveListener(&m_zoomListener);
  }
}

void CCurveViewer::AttachCurve()
{
  m_curve->GetValueChangedEvents()->AddListener(&m_valueListener);
  m_curve->GetBeginCaptureEvents()->AddListener(&m_beginListener);
  m_curve->GetEndCaptureEvents()->AddListener(&m_endListener);
}

void CCurveViewer::DetachCurve()
{
  m_curve->GetValueChangedEvents()->RemoveListener(&m_valueListener);
  m_curve->GetBeginCaptureEvents()->RemoveListener(&m_beginListener);
  m_curve->GetEndCaptureEvents()->RemoveListener(&m_endListener);
}

void CCurveViewer::Connect(IConstCaptureCurveObject* curve)
{
  if (!curve)
    return;
  // Detaching works through m_curve and so has to come before the pointer changes.
  DetachCurve();
  m_curve = curve;
  AttachCurve();
  m_xAxis.Connect(*m_curve->GetInfo()->GetXInfo());
  m_yAxis.Connect(*m_curve->GetInfo()->GetYInfo());
  // Sent after both axes follow the new curve, so a redraw from here sees curve and axes that
  // belong together.
  m_redrawEvents.Notify();
}

void CCurveViewer::SetVertical(bool vertical)
{
  if (vertical == m_vertical)
    return;
  m_vertical = vertical;
  m_axesChangedEvents.Notify();
  m_redrawEvents.Notify();
}

double CCurveViewer::GetCurvePosition(double xPosition, bool clamp) const
{
  const double x = m_xAxis.PositionToValue(xPosition);
  const double y = m_curve->GetValue().Evaluate(x);
  // The clamp applies to the resulting y position only; the x position is used as given.
  return m_yAxis.ValueToPosition(y, clamp);
}

void CCurveViewer::ResetPositionsCounts()
{
  m_xAxis.ResetPositionsCount();
  m_yAxis.ResetPositionsCount();
}

void CCurveViewer::Update() { m_redrawEvents.Notify(); }

void CCurveViewer::OnAxisChanged()
{
  m_axesChangedEvents.Notify();
  m_redrawEvents.Notify();
}

}  // namespace Controls
}  // namespace DataModel
}  // namespace Orchid
