/*
 * Tracks one parameter and caches its clamped widget position together with the side on which it
 * leaves the view. Value events call Update directly, and configuration events reach it through
 * OnConfigurationChanged. Begin and end events of the parameter drive m_paramCapture, which is
 * separate from the viewer's own m_captured flag.
 */
#include "Orchid/DataModel/Controls/ParamViewer.h"

namespace Orchid {
namespace DataModel {
namespace Controls {

CBaseParamViewer::CBaseParamViewer(IConstCaptureParamObject& param)
    : CParamViewerConfig(*param.GetInfo()), m_captured(false), m_position(0.0), m_side(0), m_param(&param),
      m_valueListener(this, &Core::IUpdate::Update),
      m_captureBeginListener(&m_paramCapture, &Core::CCapture::BeginCapture),
      m_captureEndListener(&m_paramCapture, &Core::CCapture::EndCapture),
      m_configurationListener(this, &CBaseParamViewer::OnConfigurationChanged)
{
  GetChangedEvents()->AddListener(&m_configurationListener);
  ConnectParam(param);
}

CBaseParamViewer::~CBaseParamViewer()
{
  m_param->GetValueChangedEvents()->RemoveListener(&m_valueListener);
  m_param->GetBeginCaptureEvents()->RemoveListener(&m_captureBeginListener);
  m_param->GetEndCaptureEvents()->RemoveListener(&m_captureEndListener);
  GetChangedEvents()->RemoveListener(&m_configurationListener);
}

void CBaseParamViewer::ConnectParam(IConstCaptureParamObject& param)
{
  m_param->GetValueChangedEvents()->RemoveListener(&m_valueListener);
  m_param->GetBeginCaptureEvents()->RemoveListener(&m_captureBeginListener);
  m_param->GetEndCaptureEvents()->RemoveListener(&m_captureEndListener);
  m_param = &param;
  m_param->GetValueChangedEvents()->AddListener(&m_valueListener);
  m_param->GetBeginCaptureEvents()->AddListener(&m_captureBeginListener);
  m_param->GetEndCaptureEvents()->AddListener(&m_captureEndListener);
  // A gesture of the old parameter that has not ended does not carry over.
  if (m_param->IsCaptured())
    m_paramCapture.BeginCapture();
  else
    m_paramCapture.EndCapture();
  // m_param must already be the new parameter here: Connect fires the changed event, whose
  // listener runs Update and reads m_param.
  CParamViewerConfig::Connect(*m_param->GetInfo());
  Update();
}

double CBaseParamViewer::GetUnclampedPosition() const { return ValueToPosition(m_param->GetValue(), false); }

void CBaseParamViewer::Update()
{
  const double position = ValueToPosition(m_param->GetValue(), true);
  const double unclamped = GetUnclampedPosition();
  // At zoom 2 and offset 0, a normalized 0.75 gives 1.5 unclamped, so the position is 1 and the
  // side 1. Moving on to 0.9 changes neither and fires nothing.
  const int side = unclamped < 0.0 ? -1 : unclamped > 1.0 ? 1 : 0;
  const bool moved = position != m_position, crossed = side != m_side;
  // Both fields are stored before either event, so a listener sees a matching position and side.
  m_position = position;
  m_side = side;
  if (moved)
    m_positionChangedEvents.Notify();
  if (crossed)
    m_beyondViewChangedEvents.Notify();
}

}  // namespace Controls
}  // namespace DataModel
}  // namespace Orchid
