/*
 * Hands out one shared GDI font handle per distinct description, counted through CGraphicResource.
 * Acquire and Release both build a CFontDescription key from the interface they are given, so each
 * Acquire is paired with a Release for an equal description.
 */
#include "Orchid/Graphics/FontManager.h"

#include "Orchid/Graphics/Font.h"
#include "Orchid/Graphics/GraphicResource.h"

namespace Orchid {
namespace Graphics {

// Hashing the face alone agrees with Equal, since equal descriptions have equal faces; fonts that
// differ only in size get the same hash.
size_t CFontManager::Hash::operator()(CFontDescription const& d) const
{
  return Core::HashCharString(Core::CCharString(d.GetFaceName()));
}

CFontManager::~CFontManager()
{
  // Stops at one reference, since the next Release would free the holder that the loop still
  // reads.
  for (auto& entry : m_fonts)
    while (entry.second->GetReferenceCount() > 1)
      entry.second->Release();
  auto fonts = std::move(m_fonts);
  for (auto& entry : fonts)
    entry.second->Release();
}

HFONT CFontManager::Acquire(IFontDescription const& description)
{
  CFontDescription key;
  key.CopyFrom(description);
  auto found = m_fonts.find(key);
  if (found != m_fonts.end()) {
    found->second->AddReference();
    return static_cast<HFONT>(found->second->GetHandle());
  }
  CFont font(description);
  // Detached so that the local font does not delete it; the new holder's initial count of 1 is
  // this caller's reference.
  HFONT handle = font.DetachHandle();
  m_fonts.emplace(key, new CGraphicResource(handle));
  return handle;
}

void CFontManager::Release(IFontDescription const& description)
{
  CFontDescription key;
  key.CopyFrom(description);
  auto found = m_fonts.find(key);
  if (found == m_fonts.end())
    return;
  CGraphicResource* holder = found->second;
  // The entry goes first, because the last Release frees the holder and the table would keep a
  // dangling pointer.
  if (holder->GetReferenceCount() == 1)
    m_fonts.erase(found);
  holder->Release();
}

int CFontManager::GetReferenceCount(IFontDescription const& description) const
{
  CFontDescription key;
  key.CopyFrom(description);
  auto found = m_fonts.find(key);
  return found == m_fonts.end() ? 0 : found->second->GetReferenceCount();
}

CFontManager& CFontManager::Instance()
{
  static CFontManager manager;
  return manager;
}

IFont& GetDefaultFont()
{
  // Built after the manager, so destroyed before it at exit.
  static CSharedFont* font = [] {
    CFontManager& manager = CFontManager::Instance();
    CFont stock(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    stock.DetachHandle();  // stock objects are never deleted
    return new CSharedFont(stock, &manager);
  }();
  // A plain pointer runs no destructor at exit; this static object does, and deletes the font.
  static struct Owner
  {
    explicit Owner(CSharedFont* f) : font(f) { font->GetHandle(); }
    ~Owner() { delete font; }
    CSharedFont* font;
  } owner(font);
  return *font;
}

}  // namespace Graphics
}  // namespace Orchid
