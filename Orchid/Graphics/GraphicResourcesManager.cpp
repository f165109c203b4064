/*
 * Looks images and bitmaps up by string key, builds them on a miss and keeps a reference of its
 * own beside the one it hands out. GetLayeredImage, GetAlphaMask and GetBitmap all fetch their
 * sources through GetImage, so those are cached under their plain names as well. Purge gives the
 * cache's references back; wrappers held by callers stay theirs to delete.
 */
#include "Orchid/Graphics/GraphicResourcesManager.h"

#include "Orchid/Graphics/Bitmap.h"
#include "Orchid/Graphics/IDrawSurface.h"
#include "Orchid/Graphics/IImage.h"
#include "Orchid/Graphics/ImageLoading.h"
#include "Orchid/Graphics/ImageTransformations.h"

#include <memory>

namespace Orchid {
namespace Graphics {

CGraphicResourcesManager::~CGraphicResourcesManager() { Purge(true); }

// found tells a remembered failure from an unknown key, as both answer null. For an unknown key
// hasAlpha is left as it was.
ISharedImage* CGraphicResourcesManager::Cached(Core::CCharString const& key, bool& found, bool& hasAlpha) const
{
  auto entry = m_images.find(key);
  found = entry != m_images.end();
  if (!found)
    return nullptr;
  hasAlpha = entry->second.hasAlpha;
  return entry->second.image != nullptr ? entry->second.image->Share() : nullptr;
}

// Stores a separate reference made by Share, so the caller still owns image; null records a
// failure. An existing entry is never replaced.
void CGraphicResourcesManager::Cache(Core::CCharString const& key, ISharedImage const* image, bool hasAlpha)
{
  if (m_images.count(key) != 0)
    return;
  m_images.emplace(key, ImageEntry{image != nullptr ? image->Share() : nullptr, hasAlpha});
}

ISharedImage* CGraphicResourcesManager::GetImage(char const* name, bool& hasAlpha)
{
  hasAlpha = false;
  if (name == nullptr || *name == 0)
    return nullptr;
  const Core::CCharString key(name);
  bool found = false;
  ISharedImage* cached = Cached(key, found, hasAlpha);
  if (found)
    return cached;
  ISharedImage* loaded = LoadImageFile(name, hasAlpha);
  Cache(key, loaded, hasAlpha);
  return loaded;
}

ISharedImage* CGraphicResourcesManager::GetLayeredImage(char const* maskName, char const* name, bool& hasAlpha)
{
  if (maskName == nullptr || *maskName == 0)
    return GetImage(name, hasAlpha);
  hasAlpha = false;
  if (name == nullptr || *name == 0)
    return nullptr;
  Core::CCharString key(name);
  key.AppendString("<+>");
  key.AppendString(maskName);
  bool found = false;
  ISharedImage* cached = Cached(key, found, hasAlpha);
  if (found)
    return cached;

  bool baseAlpha = false, maskAlpha = false;
  std::unique_ptr<ISharedImage> base(GetImage(name, baseAlpha));
  if (!base) {
    Cache(key, nullptr, false);
    return nullptr;
  }
  std::unique_ptr<ISharedImage> mask(GetImage(maskName, maskAlpha));
  // Without a mask the base image goes to the caller with its own alpha flag, and nothing is
  // stored under the combined key.
  if (!mask) {
    hasAlpha = baseAlpha;
    return base.release();
  }
  ISharedImage* composed = ComposeMaskedImage(*base, *mask);
  // The flag depends only on whether the composition succeeded, not on the alpha of the two
  // sources.
  hasAlpha = composed != nullptr;
  Cache(key, composed, hasAlpha);
  return composed;
}

ISharedBitmap* CGraphicResourcesManager::GetAlphaMask(char const* name)
{
  if (name == nullptr || *name == 0)
    return nullptr;
  Core::CCharString key(name);
  // The suffix keeps this mask apart from the bitmap that GetBitmap stores in the same map under
  // the plain name.
  key.AppendString(":alpha");
  auto entry = m_bitmaps.find(key);
  if (entry != m_bitmaps.end())
    return entry->second->Share();
  bool hasAlpha = false;
  std::unique_ptr<ISharedImage> image(GetImage(name, hasAlpha));
  if (!image || !hasAlpha)
    return nullptr;
  ISharedBitmap* mask = CreateAlphaMask(*image);
  if (mask != nullptr)
    m_bitmaps.emplace(key, mask->Share());
  return mask;
}

ISharedBitmap* CGraphicResourcesManager::GetBitmap(char const* maskName)
{
  if (maskName == nullptr || *maskName == 0)
    return nullptr;
  const Core::CCharString key(maskName);
  auto entry = m_bitmaps.find(key);
  if (entry != m_bitmaps.end())
    return entry->second->Share();
  bool hasAlpha = false;
  std::unique_ptr<ISharedImage> image(GetImage(maskName, hasAlpha));
  if (!image)
    return nullptr;
  const Core::C2DSize size = image->GetSize();
  std::unique_ptr<CDIBBitmap> bitmap(new CDIBBitmap(1, size));
  if (bitmap->GetHandle() == nullptr)
    return nullptr;
  {
    // The inner block destroys the surface before the bitmap is shared and returned.
    std::unique_ptr<IDrawSurface> surface(bitmap->CreateSurface(nullptr));
    if (!surface)
      return nullptr;
    surface->DrawBitmap(*image, Core::C2DPoint(0, 0), Core::C2DPoint(0, 0), size);
  }
  m_bitmaps.emplace(key, bitmap->Share());
  return bitmap.release();
}

void CGraphicResourcesManager::Purge(bool all)
{
  for (auto entry = m_images.begin(); entry != m_images.end();) {
    ISharedImage* image = entry->second.image;
    // A count of 1 means that only the cache's wrapper is left. Null images are kept unless all is
    // set. erase answers the following entry, so the loop must not advance again after it.
    if (all || (image != nullptr && image->GetReferenceCount() == 1)) {
      delete image;
      entry = m_images.erase(entry);
    } else {
      ++entry;
    }
  }
  for (auto entry = m_bitmaps.begin(); entry != m_bitmaps.end();) {
    if (all || entry->second->GetReferenceCount() == 1) {
      delete entry->second;
      entry = m_bitmaps.erase(entry);
    } else {
      ++entry;
    }
  }
}

}  // namespace Graphics
}  // namespace Orchid
