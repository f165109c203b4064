// The cache of the images a skin names: each file is read once and shared, with the images and
// hit masks derived from it (an image made transparent by a mask image, "name<+>mask"; a
// one-bit mask from an image's alpha, "name:alpha"; a one-bit mask from a mask image).
#pragma once

#include "Orchid/Core/CharString.h"

#include <unordered_map>

namespace Orchid {
namespace Graphics {

class ISharedBitmap;
class ISharedImage;

class CGraphicResourcesManager
{
public:
  CGraphicResourcesManager() = default;
  CGraphicResourcesManager(CGraphicResourcesManager const&) = delete;
  CGraphicResourcesManager& operator=(CGraphicResourcesManager const&) = delete;
  virtual ~CGraphicResourcesManager();

  // Every answer is a new reference that the caller deletes; null when there is none. A file
  // that failed to load is remembered as missing until Purge(true).
  ISharedImage* GetImage(char const* name, bool& hasAlpha);
  // The image made transparent by the brightness of the mask image; without mask name, or
  // when the mask is missing, the image itself.
  ISharedImage* GetLayeredImage(char const* maskName, char const* name, bool& hasAlpha);
  // One bit per pixel from the image's alpha; null (and not cached) for images without alpha.
  ISharedBitmap* GetAlphaMask(char const* name);
  // One bit per pixel from the mask image's colours.
  ISharedBitmap* GetBitmap(char const* maskName);
  // all: drops everything; otherwise drops what only the cache still holds (missing files stay).
  void Purge(bool all);

private:
  struct ImageEntry
  {
    ISharedImage* image;
    bool hasAlpha;
  };

  ISharedImage* Cached(Core::CCharString const& key, bool& found, bool& hasAlpha) const;
  void Cache(Core::CCharString const& key, ISharedImage const* image, bool hasAlpha);

  std::unordered_map<Core::CCharString, ISharedBitmap*> m_bitmaps;
  std::unordered_map<Core::CCharString, ImageEntry> m_images;
};

}  // namespace Graphics
}  // namespace Orchid
