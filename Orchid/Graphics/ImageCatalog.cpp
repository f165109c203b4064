/*
 * Keeps images with optional hit masks in numbered slots, and draws or hit-tests them by index. An
 * element owns one image object and one mask object, which the catalog's setters obtain through
 * Share and the element's destructor deletes. GetElement turns a bad index or an empty slot into
 * null, and the size, transparency, drawing and hit-test calls build their fallback on that null.
 * The count has to be set first, because the setters ignore an index outside it.
 */
#include "Orchid/Graphics/ImageCatalog.h"

#include "Orchid/Graphics/IBitmap.h"
#include "Orchid/Graphics/IDrawSurface.h"
#include "Orchid/Graphics/IImage.h"
#include "Orchid/Graphics/PixelAccess.h"

namespace Orchid {
namespace Graphics {

CImageElement::CImageElement(ISharedImage* image, ISharedBitmap* mask) : m_image(image), m_mask(mask) {}

CImageElement::~CImageElement()
{
  delete m_image;
  delete m_mask;
}

Core::C2DSize CImageElement::GetImageSize() const
{
  return m_image != nullptr ? m_image->GetSize() : Core::C2DSize(0, 0);
}

Core::C2DRectangle CImageElement::Cut(Core::C2DRectangle const& source) const
{
  const Core::C2DSize size = GetImageSize();
  // With an image 16 pixels wide, a source at left 10 with width 20 is cut to width 6. Without an
  // image the size is 0 by 0, so nothing is left to draw.
  return Core::C2DRectangle::Intersect(source, Core::C2DRectangle(0, 0, size.width, size.height));
}

void CNormalImageElement::DrawPart(IDrawSurface& surface, Core::C2DRectangle const& source,
                                   Core::C2DPoint const& destination)
{
  const Core::C2DRectangle cut = Cut(source);
  if (m_image != nullptr && cut.width > 0 && cut.height > 0)
    surface.DrawBitmap(*m_image, cut.GetPosition(), destination, cut.GetSize());
}

void CNormalImageElement::Draw(IDrawSurface& surface, Core::C2DPoint const& destination)
{
  if (m_image != nullptr)
    surface.DrawBitmap(*m_image, Core::C2DPoint(0, 0), destination, m_image->GetSize());
}

void CAlphaImageElement::DrawPart(IDrawSurface& surface, Core::C2DRectangle const& source,
                                  Core::C2DPoint const& destination)
{
  const Core::C2DRectangle cut = Cut(source);
  if (m_image != nullptr && cut.width > 0 && cut.height > 0)
    surface.AlphaBlendBitmap(*m_image, cut.GetPosition(), destination, cut.GetSize(), m_alpha);
}

void CAlphaImageElement::Draw(IDrawSurface& surface, Core::C2DPoint const& destination)
{
  if (m_image != nullptr)
    surface.AlphaBlendBitmap(*m_image, Core::C2DPoint(0, 0), destination, m_image->GetSize(), m_alpha);
}

CImageCatalog::CImageCatalog(int count) { SetCount(count); }

CImageCatalog::~CImageCatalog() = default;

// Without the clamp, a negative count would turn into a huge unsigned size.
void CImageCatalog::SetCount(int n) { m_elements.resize(static_cast<std::size_t>(n > 0 ? n : 0)); }

// Takes ownership of element in either case: a bad index deletes it, a good one deletes the
// element it replaces. Pointers obtained earlier from GetElement for this index dangle afterwards.
void CImageCatalog::Put(int index, CImageElement* element)
{
  if (index < 0 || index >= GetCount()) {
    delete element;
    return;
  }
  m_elements[static_cast<std::size_t>(index)].reset(element);
}

void CImageCatalog::SetNormalImage(int index, ISharedImage const* image, ISharedBitmap const* mask)
{
  if (index < 0 || index >= GetCount())
    return;
  // Both Share calls run before Put deletes the old element, so the image or mask of the very
  // element being replaced may be passed in.
  Put(index,
      new CNormalImageElement(image != nullptr ? image->Share() : nullptr, mask != nullptr ? mask->Share() : nullptr));
}

void CImageCatalog::SetAlphaImage(int index, ISharedImage const* image, ISharedBitmap const* mask)
{
  if (index < 0 || index >= GetCount())
    return;
  // No alpha is passed, so the constructor's default of 255 applies.
  Put(index,
      new CAlphaImageElement(image != nullptr ? image->Share() : nullptr, mask != nullptr ? mask->Share() : nullptr));
}

CImageElement* CImageCatalog::GetElement(int index) const
{
  return index >= 0 && index < GetCount() ? m_elements[static_cast<std::size_t>(index)].get() : nullptr;
}

Core::C2DSize CImageCatalog::GetImageSize(int index) const
{
  CImageElement* element = GetElement(index);
  return element != nullptr ? element->GetImageSize() : Core::C2DSize(0, 0);
}

bool CImageCatalog::IsSameImage(int a, int b) const
{
  CImageElement* first = GetElement(a);
  CImageElement* second = GetElement(b);
  // Elements hold separate objects from Share, so bitmap handles are compared instead of object
  // pointers. Two images with null handles count as the same.
  return first != nullptr && second != nullptr && first->GetImage() != nullptr && second->GetImage() != nullptr &&
         first->GetImage()->GetHandle() == second->GetImage()->GetHandle();
}

bool CImageCatalog::IsTransparent(int index) const
{
  CImageElement* element = GetElement(index);
  return element == nullptr || element->IsTransparent();
}

void CImageCatalog::DrawElementPart(int index, IDrawSurface& surface, Core::C2DRectangle const& source,
                                    Core::C2DPoint const& destination) const
{
  if (CImageElement* element = GetElement(index))
    element->DrawPart(surface, source, destination);
}

bool CImageCatalog::HitTestElement(int index, Core::C2DPoint const& point, Core::C2DPoint const& origin) const
{
  CImageElement* element = GetElement(index);
  if (element == nullptr)
    return false;
  const Core::C2DPoint q(point.x - origin.x, point.y - origin.y);
  // With a mask, its own size sets the bounds and the image size is not consulted. The bounds
  // check comes first so that GetPixel gets only points inside the mask.
  if (ISharedBitmap* mask = element->GetMask()) {
    const Core::C2DSize size = mask->GetSize();
    if (q.x < 0 || q.x >= size.width || q.y < 0 || q.y >= size.height)
      return false;
    std::unique_ptr<IRGBPixelAccess> access(mask->CreatePixelAccess());
    const CRGBColor c = access ? access->GetPixel(q) : CRGBColor();
    // Green counts double. A pure green of 100 gives k = 50, about 0.196, and misses; 102 gives 51
    // and hits.
    const int k = (c.red + 2 * c.green + c.blue) >> 2;
    return static_cast<float>(k) * 0.003921569f > 0.2f;
  }
  const Core::C2DSize size = element->GetImageSize();
  return q.x >= 0 && q.x < size.width && q.y >= 0 && q.y < size.height;
}

}  // namespace Graphics
}  // namespace Orchid
