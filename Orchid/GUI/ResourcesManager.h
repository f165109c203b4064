// The module-wide holder of the GUI resources that skins share: the image cache, resource
// objects the skin loader hands over, and the font manager. Used on the GUI thread only.
#pragma once

#include "Orchid/Core/CharString.h"
#include "Orchid/Core/Destroy.h"
#include "Orchid/Graphics/GraphicResourcesManager.h"

#include <unordered_map>

namespace Orchid {
namespace Graphics {
class CFontManager;
}

namespace GUI {

class CCursor;

class CResourcesManager
{
public:
  CResourcesManager() = default;
  CResourcesManager(CResourcesManager const&) = delete;
  CResourcesManager& operator=(CResourcesManager const&) = delete;
  // Clear(true).
  virtual ~CResourcesManager();

  // Made on first use; destroyed with the module's statics.
  static CResourcesManager& Instance();

  // Purges the image cache (all: everything, otherwise what only the cache still holds), then
  // deletes every owned resource.
  void Clear(bool all);
  // Clear(false): before a skin is built and after it is unloaded.
  void ReleaseResources() { Clear(false); }

  // Takes ownership; a resource already stored under the name is deleted first. A null
  // resource only removes the old one.
  void AddResource(char const* name, Core::IDestroy* resource);
  Core::IDestroy* GetResource(char const* name) const;
  int GetResourceCount() const { return static_cast<int>(m_resources.size()); }

  // New cursors owned by the caller; null when there is no such system cursor or the file
  // cannot be loaded. Index 0 is the arrow.
  static CCursor* CreateSystemCursor(int index);
  static CCursor* LoadCursorFile(char const* fileName);

  Graphics::CGraphicResourcesManager& GetImageCache() { return m_images; }
  Graphics::CFontManager& GetFontManager();

private:
  std::unordered_map<Core::CCharString, Core::IDestroy*> m_resources;
  Graphics::CGraphicResourcesManager m_images;
};

}  // namespace GUI
}  // namespace Orchid
