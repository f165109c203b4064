/*
 * Counts the users of one GDI handle and deletes the handle together with its holder at the last
 * release.
 */
#include "Orchid/Graphics/GraphicResource.h"

namespace Orchid {
namespace Graphics {

CGraphicResource::CGraphicResource(HGDIOBJ handle) : m_references(1), m_handle(handle) {}

CGraphicResource::~CGraphicResource()
{
  if (m_handle != nullptr)
    ::DeleteObject(m_handle);
}

void CGraphicResource::AddReference()
{
  ++m_references;
  m_events.Notify();
}

void CGraphicResource::Release()
{
  --m_references;
  // Listeners are told before the deletion, so even at count 0 the holder still exists.
  m_events.Notify();
  if (m_references <= 0)
    delete this;
}

HGDIOBJ CGraphicResource::Detach()
{
  HGDIOBJ handle = m_handle;
  m_handle = nullptr;
  return handle;
}

}  // namespace Graphics
}  // namespace Orchid
