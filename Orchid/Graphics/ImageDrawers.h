// Graphics objects drawn from image catalogs: one image drawn plain, tiled or stretched; one of
// several images; one frame of a film-strip image.
#pragma once

#include "Orchid/Graphics/2DGraphicsBase.h"
#include "Orchid/Graphics/Bitmap.h"
#include "Orchid/Graphics/ImageCatalog.h"

namespace Orchid {
namespace Graphics {

class CImageGraphics : public C2DGraphicsBase
{
public:
  enum EMode
  {
    kPlain = 0,
    kTiled = 1,
    kStretched = 2
  };

  CImageGraphics();

  void SetAlphaImage(ISharedImage const* image, ISharedBitmap const* mask);
  void SetNormalImage(ISharedImage const* image, ISharedBitmap const* mask);
  void SetMode(int mode);
  int GetMode() const { return m_mode; }
  Core::C2DSize GetImageSize() const { return m_catalog.GetImageSize(0); }
  void FitToImage() { SetSize(GetImageSize()); }

  void Draw(IDrawSurface& surface, ISimple2DRegion const* region) override;
  bool HitTest(Core::C2DPoint const& point) override;
  bool IsTransparent() override { return m_catalog.IsTransparent(0); }

private:
  void DrawTiled(IDrawSurface& surface, Core::C2DRectangle const& area);
  void RefreshStretchCache();

  CImageCatalog m_catalog;
  int m_mode;
  CDIBBitmap m_cache;
  bool m_cacheDirty;
};

class CMultiImageDrawer : public C2DGraphicsBase
{
public:
  CMultiImageDrawer() : m_index(0) {}

  CImageCatalog& GetCatalog() { return m_catalog; }
  void SetIndex(int index);
  int GetIndex() const { return m_index; }
  // The largest width and the largest height over all elements.
  void UpdateSize();

  void Draw(IDrawSurface& surface, ISimple2DRegion const* region) override;
  bool HitTest(Core::C2DPoint const& point) override;
  bool IsTransparent() override { return m_catalog.IsTransparent(m_index); }

private:
  CDynamicImageCatalog m_catalog;
  int m_index;
};

class CMultiFilmStripDrawer : public C2DGraphicsBase
{
public:
  CMultiFilmStripDrawer() : m_frameCount(1), m_vertical(true), m_imageIndex(0), m_frameIndex(0) {}

  CImageCatalog& GetCatalog() { return m_catalog; }
  // Redraws only when the new index shows another image.
  void SetImageIndex(int index);
  void SetFrameIndex(int frame);
  // Counts below 1 count as 1.
  void SetFrameCount(int count);
  void SetVertical(bool vertical) { m_vertical = vertical; }
  int GetFrameCount() const { return m_frameCount; }
  // The largest element size with the side along the strip divided by the frame count.
  void UpdateSize();
  // The largest element's side along the strip (height, or width side by side); 0 without one.
  int GetStripLength() const;
  // Offset of the current frame along the strip: side × frame / count.
  int GetFrameOffset() const;

  void Draw(IDrawSurface& surface, ISimple2DRegion const* region) override;
  bool HitTest(Core::C2DPoint const& point) override;
  bool IsTransparent() override { return m_catalog.IsTransparent(m_imageIndex); }

private:
  CDynamicImageCatalog m_catalog;
  int m_frameCount;
  bool m_vertical;
  int m_imageIndex;
  int m_frameIndex;
};

}  // namespace Graphics
}  // namespace Orchid
