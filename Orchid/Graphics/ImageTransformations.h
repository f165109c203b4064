// Images derived from images: a one-bit hit mask from the alpha channel, and an image made
// transparent by the brightness of a mask image.
#pragma once

namespace Orchid {
namespace Graphics {

class IBitmap;
class IImage;
class ISharedBitmap;
class ISharedImage;

// 1 bit per pixel: white where alpha is 128 or more. The caller deletes it; null for an
// image without size.
ISharedBitmap* CreateAlphaMask(IImage const& image);
// 32 bits, premultiplied: alpha = the mask's brightness (R + 2G + B) / 4, colours of base scaled
// by it. The caller deletes it; null for a base without size.
ISharedImage* ComposeMaskedImage(IImage const& base, IImage const& mask);

}  // namespace Graphics
}  // namespace Orchid
