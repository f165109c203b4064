// The process-wide table of shared GDI fonts, one per equal description, and the default font.
#pragma once

#include "Orchid/Graphics/FontDescription.h"

#include <unordered_map>

namespace Orchid {
namespace Graphics {

class CGraphicResource;
class IFont;

class CFontManager
{
public:
  CFontManager() = default;
  CFontManager(CFontManager const&) = delete;
  CFontManager& operator=(CFontManager const&) = delete;
  // Deletes the fonts still held.
  virtual ~CFontManager();

  // One more reference to the handle of an equal description, made on first request.
  HFONT Acquire(IFontDescription const& description);
  // One reference less; the last one deletes the handle. Unknown descriptions are ignored.
  void Release(IFontDescription const& description);

  // How many references the entry of description holds; 0 without entry.
  int GetReferenceCount(IFontDescription const& description) const;
  int GetEntryCount() const { return static_cast<int>(m_fonts.size()); }

  static CFontManager& Instance();

private:
  struct Hash
  {
    size_t operator()(CFontDescription const& d) const;
  };
  struct Equal
  {
    bool operator()(CFontDescription const& a, CFontDescription const& b) const { return EqualFontDescriptions(a, b); }
  };

  std::unordered_map<CFontDescription, CGraphicResource*, Hash, Equal> m_fonts;
};

// The shared font over the system's default GUI font; widgets and drawers take clones.
IFont& GetDefaultFont();

}  // namespace Graphics
}  // namespace Orchid
