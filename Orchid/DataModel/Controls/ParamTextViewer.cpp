/*
 * Keeps a parameter's value formatted as text and writes typed text back to the parameter. Value,
 * description and formatter events all end in CBaseParamTextViewer::Update, which formats the
 * current value and notifies only if the result differs from m_text. CParamTextControl holds a
 * second, writable pointer to the same parameter, so its Connect has to move both. Its SetValue
 * runs the other way: parse, clamp, write, then Update again.
 */
#include "Orchid/DataModel/Controls/ParamTextViewer.h"

#include "Orchid/DataModel/Objects/ParamKind.h"
#include "Orchid/DataModel/Objects/ValueTextParser.h"

#include <cmath>

namespace Orchid {
namespace DataModel {
namespace Controls {

CBaseParamTextViewer::CBaseParamTextViewer(IConstCaptureParamObject& param)
    : m_param(&param), m_valueListener(this, &Core::IUpdate::Update),
      m_captureBeginListener(this, &CBaseParamTextViewer::OnBeginCapture),
      m_captureEndListener(this, &CBaseParamTextViewer::OnEndCapture),
      m_descriptionListener(this, &CBaseParamTextViewer::OnDescriptionChanged)
{
  ConnectParam(param);
  const int type = m_param->GetInfo()->GetType();
  if (type == Objects::Boolean || type == Objects::Integer || type == Objects::Trigger)
    m_formatter.SetNumberFormat("%.0f");
  // Added after the number format is set, so the explicit Update below has to bring the text in
  // line with that format.
  m_formatter.GetChangedEvents()->AddListener(&m_valueListener);
  Update();
}

CBaseParamTextViewer::~CBaseParamTextViewer()
{
  m_formatter.GetChangedEvents()->RemoveListener(&m_valueListener);
  m_param->GetValueChangedEvents()->RemoveListener(&m_valueListener);
  m_param->GetBeginCaptureEvents()->RemoveListener(&m_captureBeginListener);
  m_param->GetEndCaptureEvents()->RemoveListener(&m_captureEndListener);
  m_param->GetInfo()->GetChangedEvents()->RemoveListener(&m_descriptionListener);
}

void CBaseParamTextViewer::ConnectParam(IConstCaptureParamObject& param)
{
  m_param->GetValueChangedEvents()->RemoveListener(&m_valueListener);
  m_param->GetBeginCaptureEvents()->RemoveListener(&m_captureBeginListener);
  m_param->GetEndCaptureEvents()->RemoveListener(&m_captureEndListener);
  m_param->GetInfo()->GetChangedEvents()->RemoveListener(&m_descriptionListener);
  m_param = &param;
  m_param->GetValueChangedEvents()->AddListener(&m_valueListener);
  m_param->GetBeginCaptureEvents()->AddListener(&m_captureBeginListener);
  m_param->GetEndCaptureEvents()->AddListener(&m_captureEndListener);
  m_param->GetInfo()->GetChangedEvents()->AddListener(&m_descriptionListener);
  OnDescriptionChanged();
}

void CBaseParamTextViewer::OnDescriptionChanged()
{
  m_formatter.SetParamInfo(*m_param->GetInfo());
  Update();
}

void CBaseParamTextViewer::Update()
{
  char* text = nullptr;
  static_cast<Objects::IParamValueToText const&>(m_formatter).ValueToText(m_param->GetValue(), text);
  const bool changed = !m_text.EqualsString(text);
  if (changed)
    m_text = text;
  // The buffer filled by ValueToText belongs to this method. It is freed before the event, and
  // m_text is already current when listeners read it.
  delete[] text;
  if (changed)
    m_textChangedEvents.Notify();
}

void CParamTextControl::BeginCapture()
{
  if (m_gestureOpen)
    return;
  m_gestureOpen = true;
  m_writableParam->BeginCapture();
}

void CParamTextControl::EndCapture()
{
  if (!m_gestureOpen)
    return;
  m_gestureOpen = false;
  m_writableParam->EndCapture();
}

void CParamTextControl::Connect(ICaptureParamObject* param)
{
  if (!param)
    return;
  // EndCapture forwards to m_writableParam, so it must run before the pointer changes.
  // Reconnecting the same parameter leaves the gesture open.
  if (param != m_writableParam)
    EndCapture();
  m_writableParam = param;
  ConnectParam(*param);
}

void CParamTextControl::SetValue(char const* text)
{
  // Storing the raw text first lets Update notice rejected input: after "abc" the text of the old
  // value differs from m_text, replaces it and fires the event.
  m_text = text;
  Objects::IConstParamInfo const* info = m_writableParam->GetInfo();
  double value = 0.0;
  // "nan" and "inf" parse as numbers but are no value of any range.
  if (Objects::ParseParamValueText(*info, text ? text : "", value) && std::isfinite(value)) {
    // With a range of 0 to 10, a typed 12 is written as 10.
    if (value < info->GetMinValue())
      value = info->GetMinValue();
    if (value > info->GetMaxValue())
      value = info->GetMaxValue();
    m_writableParam->SetValue(value);
  }
  m_textChangedEvents.Notify();
  Update();
}

}  // namespace Controls
}  // namespace DataModel
}  // namespace Orchid
