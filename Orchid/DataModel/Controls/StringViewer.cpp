/*
 * Stands between widgets and a string object. Readers ask the viewer for the text and listen to
 * its events, while one internal listener moves from object to object, so their registrations
 * survive a rebind. The control adds writes and edit gestures on the same object.
 */
#include "Orchid/DataModel/Controls/StringViewer.h"

#include "Orchid/Core/CharString.h"

namespace Orchid {
namespace DataModel {
namespace Controls {

CBaseStringViewer::CBaseStringViewer(IConstCaptureStringObject& object)
    : m_captured(false), m_object(&object), m_changeListener(this, &CBaseStringViewer::OnValueChanged)
{
  m_object->GetValueChangedEvents()->AddListener(&m_changeListener);
}

CBaseStringViewer::~CBaseStringViewer() { m_object->GetValueChangedEvents()->RemoveListener(&m_changeListener); }

char const* CBaseStringViewer::GetValue() const
{
  char const* text = m_object->GetValue();
  return text ? text : "";
}

void CBaseStringViewer::ConnectObject(IConstCaptureStringObject& object)
{
  m_object->GetValueChangedEvents()->RemoveListener(&m_changeListener);
  // A copy: the old object may replace its text while the new one is attached.
  const Core::CCharString oldText(GetValue());
  m_object = &object;
  m_object->GetValueChangedEvents()->AddListener(&m_changeListener);
  if (!oldText.EqualsString(GetValue()))
    m_valueChangedEvents.Notify();
}

void CStringControl::BeginCapture()
{
  if (m_captured)
    return;
  // Set before the events fire, so that a listener sees IsCaptured true and a nested call returns
  // at once.
  m_captured = true;
  m_beginCaptureEvents.Notify();
  m_writableObject->BeginCapture();
}

void CStringControl::EndCapture()
{
  if (!m_captured)
    return;
  m_captured = false;
  m_endCaptureEvents.Notify();
  m_writableObject->EndCapture();
}

void CStringControl::Connect(ICaptureStringObject* object)
{
  if (!object)
    return;
  // Set first: ConnectObject may notify, and a listener that writes back must reach the new
  // object.
  m_writableObject = object;
  ConnectObject(*object);
}

}  // namespace Controls
}  // namespace DataModel
}  // namespace Orchid
