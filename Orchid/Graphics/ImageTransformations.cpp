/*
 * Derives new bitmaps by drawing the inputs into 32-bit DIBs and then working on their pixels
 * directly. Both operations go through DrawInto, which gives them a known pixel layout whatever
 * the input's depth. Temporary bitmaps are released on return, and a failed allocation or surface
 * ends in null.
 */
#include "Orchid/Graphics/ImageTransformations.h"

#include "Orchid/Graphics/Bitmap.h"
#include "Orchid/Graphics/IDrawSurface.h"
#include "Orchid/Graphics/IImage.h"

#include <cstdint>
#include <memory>

namespace Orchid {
namespace Graphics {

namespace {

std::uint32_t* Pixels(CDIBBitmap& bitmap) { return static_cast<std::uint32_t*>(bitmap.GetBits()); }

std::size_t PixelCount(Core::C2DSize const& size)
{
  return static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
}

// Draws image into a cleared 32-bit bitmap of its own size, opaque or blended.
bool DrawInto(CDIBBitmap& target, IImage const& image, bool blend)
{
  if (target.GetBits() == nullptr)
    return false;
  // Blending combines with what is already there, so leftover pixels would distort the alpha that
  // CreateAlphaMask reads.
  target.Clear();
  std::unique_ptr<IDrawSurface> surface(target.CreateSurface(nullptr));
  if (!surface)
    return false;
  const Core::C2DSize size = image.GetSize();
  if (blend)
    surface->AlphaBlendBitmap(image, Core::C2DPoint(0, 0), Core::C2DPoint(0, 0), size, 255);
  else
    surface->DrawBitmap(image, Core::C2DPoint(0, 0), Core::C2DPoint(0, 0), size);
  return true;
}

}  // namespace

ISharedBitmap* CreateAlphaMask(IImage const& image)
{
  const Core::C2DSize size = image.GetSize();
  CDIBBitmap grey(32, size);
  if (!DrawInto(grey, image, true))
    return nullptr;
  std::uint32_t* pixels = Pixels(grey);
  for (std::size_t i = 0, n = PixelCount(size); i < n; ++i)
    pixels[i] = 0xFF000000u | (pixels[i] >> 24) * 0x010101u;
  std::unique_ptr<CDIBBitmap> mask(new CDIBBitmap(1, size));
  if (mask->GetHandle() == nullptr)
    return nullptr;
  std::unique_ptr<IDrawSurface> surface(mask->CreateSurface(nullptr));
  if (!surface)
    return nullptr;
  surface->BlitBitmap(grey, Core::C2DPoint(0, 0), Core::C2DPoint(0, 0), size);
  // Until this release the unique_ptr deletes the mask on each early return.
  return mask.release();
}

ISharedImage* ComposeMaskedImage(IImage const& base, IImage const& mask)
{
  const Core::C2DSize size = base.GetSize();
  CDIBBitmap a(32, size), b(32, size);
  // The mask is drawn unscaled into a bitmap of the base's size, so base pixels beyond a smaller
  // mask take their alpha from the cleared background.
  if (!DrawInto(a, base, false) || !DrawInto(b, mask, false))
    return nullptr;
  CDIBBitmap c(32, size);
  if (c.GetBits() == nullptr)
    return nullptr;
  const std::uint32_t* colours = Pixels(a);
  const std::uint32_t* masks = Pixels(b);
  std::uint32_t* out = Pixels(c);
  for (std::size_t i = 0, n = PixelCount(size); i < n; ++i) {
    const std::uint32_t m = masks[i], p = colours[i];
    // The weights add up to 4, so d stays within 0 to 255. A mask pixel of R 100, G 200, B 100
    // gives 150, and a base channel of 170 then becomes 170 * 150 / 255 = 100.
    const std::uint32_t d = ((m & 0xFF) + 2 * ((m >> 8) & 0xFF) + ((m >> 16) & 0xFF)) >> 2;
    out[i] =
        d << 24 | (((p >> 16) & 0xFF) * d / 255) << 16 | (((p >> 8) & 0xFF) * d / 255) << 8 | ((p & 0xFF) * d / 255);
  }
  IImage* image = c.CreateImage();
  return dynamic_cast<ISharedImage*>(image);
}

}  // namespace Graphics
}  // namespace Orchid
