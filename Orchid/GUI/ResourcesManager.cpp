/*
 * Keeps named resource objects in an owning table and creates cursors for callers. Objects leave
 * the table before they are deleted, so a destructor that calls back never meets a dying entry.
 */
#include "Orchid/GUI/ResourcesManager.h"

#include "Orchid/GUI/Cursor.h"
#include "Orchid/Graphics/FontManager.h"
#include "win32/Cursors.h"

namespace Orchid {
namespace GUI {

CResourcesManager::~CResourcesManager() { Clear(true); }

CResourcesManager& CResourcesManager::Instance()
{
  static CResourcesManager manager;
  return manager;
}

void CResourcesManager::Clear(bool all)
{
  m_images.Purge(all);
  // Deleting a resource may release images or ask the manager for others: empty the table first.
  std::unordered_map<Core::CCharString, Core::IDestroy*> resources;
  // Anything a destructor adds meanwhile lands in the now empty m_resources and survives this
  // call.
  resources.swap(m_resources);
  for (auto& entry : resources)
    delete entry.second;
}

void CResourcesManager::AddResource(char const* name, Core::IDestroy* resource)
{
  const Core::CCharString key(name);
  auto found = m_resources.find(key);
  if (found != m_resources.end()) {
    Core::IDestroy* old = found->second;
    m_resources.erase(found);
    // Adding the same object again under its name must not destroy it, as it is stored again
    // below.
    if (old != resource)
      delete old;
  }
  if (resource != nullptr)
    m_resources[key] = resource;
}

// The table keeps ownership; the pointer lasts until the name is replaced or Clear runs.
Core::IDestroy* CResourcesManager::GetResource(char const* name) const
{
  auto found = m_resources.find(Core::CCharString(name));
  return found == m_resources.end() ? nullptr : found->second;
}

CCursor* CResourcesManager::CreateSystemCursor(int index)
{
  HCURSOR handle = GetSystemCursorHandle(index);
  // A null handle is never wrapped in a CCursor.
  return handle == nullptr ? nullptr : new CCursor(handle);
}

CCursor* CResourcesManager::LoadCursorFile(char const* fileName)
{
  if (fileName == nullptr)
    return nullptr;
  HCURSOR handle = LoadCursorFromFileA(fileName);
  return handle == nullptr ? nullptr : new CCursor(handle);
}

Graphics::CFontManager& CResourcesManager::GetFontManager() { return Graphics::CFontManager::Instance(); }

}  // namespace GUI
}  // namespace Orchid
