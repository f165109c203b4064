// Image elements (an image, an optional hit mask and how it is drawn) and catalogs of them.
#pragma once

#include "Orchid/CoreUtilities/2DRectangle.h"

#include <memory>
#include <vector>

namespace Orchid {
namespace Graphics {

class IDrawSurface;
class ISharedBitmap;
class ISharedImage;

class CImageElement
{
public:
  // Takes one reference of each (mask may be null).
  CImageElement(ISharedImage* image, ISharedBitmap* mask);
  virtual ~CImageElement();
  CImageElement(CImageElement const&) = delete;
  CImageElement& operator=(CImageElement const&) = delete;

  // source is cut to the image first; destination is used as given.
  virtual void DrawPart(IDrawSurface& surface, Core::C2DRectangle const& source, Core::C2DPoint const& destination) = 0;
  virtual void Draw(IDrawSurface& surface, Core::C2DPoint const& destination) = 0;
  virtual bool IsTransparent() const = 0;

  ISharedImage* GetImage() const { return m_image; }
  ISharedBitmap* GetMask() const { return m_mask; }
  Core::C2DSize GetImageSize() const;

protected:
  // The cut source rectangle; empty without image.
  Core::C2DRectangle Cut(Core::C2DRectangle const& source) const;

  ISharedImage* m_image;
  ISharedBitmap* m_mask;
};

// Drawn opaque.
class CNormalImageElement : public CImageElement
{
public:
  using CImageElement::CImageElement;
  void DrawPart(IDrawSurface& surface, Core::C2DRectangle const& source, Core::C2DPoint const& destination) override;
  void Draw(IDrawSurface& surface, Core::C2DPoint const& destination) override;
  bool IsTransparent() const override { return false; }
};

// Drawn with the image's per-pixel alpha and a constant alpha.
class CAlphaImageElement : public CImageElement
{
public:
  CAlphaImageElement(ISharedImage* image, ISharedBitmap* mask, unsigned char alpha = 255)
      : CImageElement(image, mask), m_alpha(alpha)
  {
  }
  void DrawPart(IDrawSurface& surface, Core::C2DRectangle const& source, Core::C2DPoint const& destination) override;
  void Draw(IDrawSurface& surface, Core::C2DPoint const& destination) override;
  bool IsTransparent() const override { return true; }

private:
  unsigned char m_alpha;
};

class CImageCatalog
{
public:
  explicit CImageCatalog(int count = 0);
  virtual ~CImageCatalog();
  CImageCatalog(CImageCatalog const&) = delete;
  CImageCatalog& operator=(CImageCatalog const&) = delete;

  int GetCount() const { return static_cast<int>(m_elements.size()); }
  // Deletes the elements at n and above; new entries are empty. Negative counts give 0.
  void SetCount(int n);
  // Replace the element at index with one holding shares of image and mask (mask may be null);
  // nothing for an index outside the catalog.
  void SetNormalImage(int index, ISharedImage const* image, ISharedBitmap const* mask);
  void SetAlphaImage(int index, ISharedImage const* image, ISharedBitmap const* mask);

  CImageElement* GetElement(int index) const;
  Core::C2DSize GetImageSize(int index) const;
  // Both elements exist with images of the same bitmap handle.
  bool IsSameImage(int a, int b) const;
  // True without element.
  bool IsTransparent(int index) const;
  void DrawElementPart(int index, IDrawSurface& surface, Core::C2DRectangle const& source,
                       Core::C2DPoint const& destination) const;
  // point − origin inside the image; with a mask, where the mask is bright (grey 51 and above).
  bool HitTestElement(int index, Core::C2DPoint const& point, Core::C2DPoint const& origin) const;

private:
  void Put(int index, CImageElement* element);

  std::vector<std::unique_ptr<CImageElement>> m_elements;
};

// Starts empty; its owner sets the count.
class CDynamicImageCatalog : public CImageCatalog
{
public:
  CDynamicImageCatalog() : CImageCatalog(0) {}
};

}  // namespace Graphics
}  // namespace Orchid
