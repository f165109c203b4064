/*
 * Wraps a GDI bitmap handle. CBitmap keeps no copy of the size, depth or pixel pointer; it reaches
 * the handle through m_holder and asks GDI again. Objects built on the same holder see the same
 * pixels, but SetHandle swaps the holder of one object only, so a resize leaves the others with
 * the old bitmap. Direct pixel work needs a DIB section: without a pixel pointer, Clear does
 * nothing and CreatePixelAccess returns null.
 */
#include "Orchid/Graphics/Bitmap.h"

#include "Orchid/Graphics/BitmapFunctions.h"
#include "Orchid/Graphics/BitmapSurface.h"
#include "Orchid/Graphics/Image.h"
#include "Orchid/Graphics/PixelAccess.h"

#include <cstring>

namespace Orchid {
namespace Graphics {

CBitmap::CBitmap(HBITMAP handle) : m_holder(new CGraphicResource(handle)) {}

CBitmap::CBitmap(CGraphicResource* holder) : m_holder(holder != nullptr ? holder : new CGraphicResource(nullptr))
{
  // A holder passed in gains a reference to match the destructor's Release; one made here gets
  // none added.
  if (holder != nullptr)
    holder->AddReference();
}

CBitmap::~CBitmap() { m_holder->Release(); }

void CBitmap::SetHandle(HBITMAP handle)
{
  m_holder->Release();
  m_holder = new CGraphicResource(handle);
}

void CBitmap::SetSize(Core::C2DSize const& size)
{
  if (size == GetSize())
    return;
  if (size.width < 1 || size.height < 1) {
    SetHandle(nullptr);
    return;
  }
  // The depth is read before SetHandle releases the old bitmap. The call is virtual, so a
  // CDIBBitmap without a handle supplies its remembered depth.
  SetHandle(CreateDIB(size, GetBitsPerPixel()));
}

HBITMAP CBitmap::GetHandle() const { return static_cast<HBITMAP>(m_holder->GetHandle()); }

Core::C2DSize CBitmap::GetSize() const { return GetBitmapSize(GetHandle()); }

int CBitmap::GetBitsPerPixel() const { return GetBitmapDepth(GetHandle()); }

void const* CBitmap::GetBits() const { return GetBitmapBits(GetHandle()); }

void* CBitmap::GetBits() { return GetBitmapBits(GetHandle()); }

IDrawSurface* CBitmap::CreateSurface(IDrawSurface* reference) const
{
  // Without the cast this method would call itself.
  return const_cast<CBitmap*>(this)->CreateSurface(reference);
}

IDrawSurface* CBitmap::CreateSurface(IDrawSurface* reference)
{
  HBITMAP handle = GetHandle();
  if (handle == nullptr)
    return nullptr;
  HDC dc = ::CreateCompatibleDC(reference != nullptr ? reference->GetDC() : nullptr);
  if (dc == nullptr)
    return nullptr;
  HGDIOBJ previous = ::SelectObject(dc, handle);
  IDrawSurface* surface = previous != nullptr ? CreateDIBSurface(dc) : nullptr;
  // The surface owns dc only on success, so here the bitmap is selected out and dc deleted.
  if (surface == nullptr) {
    if (previous != nullptr)
      ::SelectObject(dc, previous);
    ::DeleteDC(dc);
    return nullptr;
  }
  // The surface's destructor needs the old object to select the bitmap out of dc again.
  if (CDrawSurface* drawSurface = dynamic_cast<CDrawSurface*>(surface))
    drawSurface->SetPreviousObject(previous);
  return surface;
}

void CBitmap::Clear()
{
  void* bits = GetBits();
  if (bits == nullptr)
    return;
  const Core::C2DSize size = GetSize();
  const std::size_t w = static_cast<std::size_t>(size.width), h = static_cast<std::size_t>(size.height);
  std::size_t bytes = 0;
  switch (GetBitsPerPixel()) {
  // Rows are padded to 4 bytes: at 8 bits a width of 5 gives (71 >> 3) & ~3 = 8 bytes.
  case 8: bytes = (((w * 8 + 31) >> 3) & ~std::size_t(3)) * h; break;
  case 16: bytes = h * (w + (w & 1)) * 2; break;
  case 24: bytes = (((w * 24 + 31) >> 3) & ~std::size_t(3)) * h; break;
  case 32: bytes = h * w * 4; break;
  default: return;
  }
  std::memset(bits, 0, bytes);
}

IImage* CBitmap::CreateImage() { return new CSharedImage(m_holder); }

IRGBPixelAccess* CBitmap::CreatePixelAccess() const { return const_cast<CBitmap*>(this)->CreatePixelAccess(); }

IRGBPixelAccess* CBitmap::CreatePixelAccess()
{
  void* bits = GetBits();
  if (bits == nullptr)
    return nullptr;
  const Core::C2DSize size = GetSize();
  switch (GetBitsPerPixel()) {
  case 8: return new TDIBPixelAccess<CDIB8MonoIterator>(bits, size.width, size.height);
  case 16: return new TDIBPixelAccess<CDIB16BGRIterator>(bits, size.width, size.height);
  case 24: return new TDIBPixelAccess<CDIB24BGRIterator>(bits, size.width, size.height);
  case 32: return new TDIBPixelAccess<CDIB32BGRIterator>(bits, size.width, size.height);
  default:
  {
    // Other depths, such as 1 bit, go through a device context instead of raw memory.
    IDrawSurface* surface = CreateSurface(nullptr);
    return surface != nullptr ? new CSysBitmapPixelAccess(surface) : nullptr;
  }
  }
}

ISharedBitmap* CSharedBitmap::Share() { return new CSharedBitmap(m_holder); }

ISharedBitmap* CSharedBitmap::Share() const { return new CSharedBitmap(m_holder); }

int CSharedBitmap::GetReferenceCount() const { return m_holder->GetReferenceCount(); }

CDIBBitmap::CDIBBitmap(int bitsPerPixel, Core::C2DSize const& size) : m_bitsPerPixel(bitsPerPixel)
{
  SetHandle(CreateDIB(size, bitsPerPixel));
}

int CDIBBitmap::GetBitsPerPixel() const
{
  // Updated only when asked; without a handle the last depth read here, or else the requested one,
  // is returned.
  if (GetHandle() != nullptr)
    m_bitsPerPixel = GetBitmapDepth(GetHandle());
  return m_bitsPerPixel;
}

// The holder object itself stays, so the destructor can still release it.
HBITMAP CBitmapAdapter::Detach() { return static_cast<HBITMAP>(m_holder->Detach()); }

}  // namespace Graphics
}  // namespace Orchid
