// A reference-counted GDI handle shared by bitmap, image and font wrappers; the last release
// deletes the handle.
#pragma once

#include "Orchid/Core/EventProvider.h"
#include "win32/Gdi.h"

namespace Orchid {
namespace Graphics {

class CGraphicResource
{
public:
  // Count 1; the holder owns handle (may be null).
  explicit CGraphicResource(HGDIOBJ handle);
  CGraphicResource(CGraphicResource const&) = delete;
  CGraphicResource& operator=(CGraphicResource const&) = delete;

  // Each change of the count notifies the listeners.
  void AddReference();
  // At 0 the handle is deleted and the holder freed.
  void Release();

  int GetReferenceCount() const { return m_references; }
  HGDIOBJ GetHandle() const { return m_handle; }
  // Gives the handle up: it is no longer deleted by the holder.
  HGDIOBJ Detach();
  Core::IEventProvider& GetEventProvider() { return m_events; }

private:
  ~CGraphicResource();

  Core::CEventProvider m_events;
  int m_references;
  HGDIOBJ m_handle;
};

}  // namespace Graphics
}  // namespace Orchid
