// Images over a shared GDI bitmap holder.
#pragma once

#include "Orchid/Graphics/GraphicResource.h"
#include "Orchid/Graphics/IImage.h"

namespace Orchid {
namespace Graphics {

class CImage : public virtual IImage
{
public:
  // A new holder that owns handle (may be null).
  explicit CImage(HBITMAP handle = nullptr);
  // One more reference to holder.
  explicit CImage(CGraphicResource* holder);
  ~CImage() override;
  CImage(CImage const&) = delete;
  CImage& operator=(CImage const&) = delete;

  HBITMAP GetHandle() override;
  HBITMAP GetHandle() const override;
  Core::C2DSize GetSize() const override;
  int GetBitsPerPixel() const override;

  // Releases the holder and takes a new one for handle.
  void SetHandle(HBITMAP handle);

protected:
  CGraphicResource* m_holder;
};

class CSharedImage : public CImage, public virtual ISharedImage
{
public:
  explicit CSharedImage(HBITMAP handle = nullptr) : CImage(handle) {}
  explicit CSharedImage(CGraphicResource* holder) : CImage(holder) {}

  ISharedImage* Share() override;
  ISharedImage* Share() const override;
  int GetReferenceCount() const override;
};

}  // namespace Graphics
}  // namespace Orchid
