// Reference-counted wrappers around GDI bitmap handles.
#pragma once

#include "Orchid/Graphics/GraphicResource.h"
#include "Orchid/Graphics/IBitmap.h"

namespace Orchid {
namespace Graphics {

class CBitmap : public virtual IBitmap
{
public:
  // A new holder that owns handle (may be null).
  explicit CBitmap(HBITMAP handle = nullptr);
  // One more reference to holder.
  explicit CBitmap(CGraphicResource* holder);
  ~CBitmap() override;
  CBitmap(CBitmap const&) = delete;
  CBitmap& operator=(CBitmap const&) = delete;

  // Releases the current holder and takes a new one that owns handle.
  void SetHandle(HBITMAP handle);
  // A new DIB of the current depth when the size changes and both sides are at least 1; no
  // handle when a side is below 1; nothing when the size is unchanged. Pixels are not kept.
  void SetSize(Core::C2DSize const& size);

  HBITMAP GetHandle() const override;
  Core::C2DSize GetSize() const override;
  int GetBitsPerPixel() const override;
  void const* GetBits() const override;
  void* GetBits() override;
  IDrawSurface* CreateSurface(IDrawSurface* reference) const override;
  IDrawSurface* CreateSurface(IDrawSurface* reference) override;
  void Clear() override;
  IImage* CreateImage() override;
  IRGBPixelAccess* CreatePixelAccess() const override;
  IRGBPixelAccess* CreatePixelAccess() override;

protected:
  CGraphicResource* m_holder;
};

class CSharedBitmap : public CBitmap, public virtual ISharedBitmap
{
public:
  explicit CSharedBitmap(HBITMAP handle = nullptr) : CBitmap(handle) {}
  explicit CSharedBitmap(CGraphicResource* holder) : CBitmap(holder) {}

  ISharedBitmap* Share() override;
  ISharedBitmap* Share() const override;
  int GetReferenceCount() const override;
};

// A DIB section made at construction; keeps the requested depth while it has no handle.
class CDIBBitmap : public CSharedBitmap
{
public:
  CDIBBitmap(int bitsPerPixel, Core::C2DSize const& size);

  int GetBitsPerPixel() const override;

private:
  mutable int m_bitsPerPixel;
};

// A bitmap wrapper that can hand its handle back instead of deleting it.
class CBitmapAdapter : public CBitmap
{
public:
  explicit CBitmapAdapter(HBITMAP handle = nullptr) : CBitmap(handle) {}

  HBITMAP Detach();
};

}  // namespace Graphics
}  // namespace Orchid
