/*
 * Keeps a bitmap handle in a graphic resource and makes memory surfaces that paint into it. The
 * holder exists even around a null handle, and SetHandle releases it before putting a new one in
 * place. CDDBOffscreen starts from that null handle and fills it through SetHandle.
 */
#include "Orchid/Graphics/Offscreen.h"

#include "Orchid/Graphics/BitmapFunctions.h"
#include "Orchid/Graphics/BitmapSurface.h"

namespace Orchid {
namespace Graphics {

COffscreen::COffscreen(HBITMAP handle) : m_holder(new CGraphicResource(handle)) {}

COffscreen::~COffscreen() { m_holder->Release(); }

HBITMAP COffscreen::GetHandle() { return static_cast<HBITMAP>(m_holder->GetHandle()); }

HBITMAP COffscreen::GetHandle() const { return static_cast<HBITMAP>(m_holder->GetHandle()); }

Core::C2DSize COffscreen::GetSize() const { return GetBitmapSize(GetHandle()); }

void COffscreen::SetHandle(HBITMAP handle)
{
  m_holder->Release();
  m_holder = new CGraphicResource(handle);
}

IDrawSurface* COffscreen::CreateSurface(IDrawSurface* reference) const
{
  // The cast picks the non-const overload; without it this would call itself forever.
  return const_cast<COffscreen*>(this)->CreateSurface(reference);
}

IDrawSurface* COffscreen::CreateSurface(IDrawSurface* reference)
{
  HBITMAP handle = GetHandle();
  if (handle == nullptr)
    return nullptr;
  HDC dc = ::CreateCompatibleDC(reference != nullptr ? reference->GetDC() : nullptr);
  if (dc == nullptr)
    return nullptr;
  // GDI lets a bitmap be selected into only one device context at a time, so this fails while an
  // earlier surface still has it selected.
  HGDIOBJ previous = ::SelectObject(dc, handle);
  if (previous == nullptr) {
    ::DeleteDC(dc);
    return nullptr;
  }
  COffscreenSurface* surface = new COffscreenSurface(dc);
  surface->SetPreviousObject(previous);
  return surface;
}

CDDBOffscreen::CDDBOffscreen(Core::C2DSize const& size, IDrawSurface* reference)
{
  if (size.width == 0 || size.height == 0)
    return;
  if (reference != nullptr && reference->GetDC() != nullptr) {
    SetHandle(::CreateCompatibleBitmap(reference->GetDC(), size.width, size.height));
    return;
  }
  HDC screen = ::GetDC(nullptr);
  SetHandle(::CreateCompatibleBitmap(screen, size.width, size.height));
  ::ReleaseDC(nullptr, screen);
}

}  // namespace Graphics
}  // namespace Orchid
