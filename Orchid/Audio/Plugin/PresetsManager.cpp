#include "Orchid/Audio/Plugin/PresetsManager.h"

#include "Orchid/Audio/Plugin/AudioPluginInternals.h"
#include "Orchid/CoreUtilities/Path.h"
#include "Orchid/System/DirectoryWalker.h"
#include "Orchid/System/FileHelpers.h"

#include <cstring>
#include <memory>

namespace Orchid {
namespace Audio {
namespace Plugin {

namespace {

constexpr char kPresetExtension[] = ".preset";

// ".", "..", and the hidden entries a leading dot marks, which the file dialogs leave out too.
bool IsHiddenEntry(char const* name) { return name[0] == '.'; }

Core::CCharString EntryPath(char const* folder, char const* name)
{
  Core::CCharString path(folder);
  Core::Path::Append(path, name);
  return path;
}

bool HasPresetExtension(char const* path)
{
  std::unique_ptr<char[]> extension(Core::Path::GetExtension(path));
  return std::strcmp(extension.get(), kPresetExtension) == 0;
}

void Scan(char const* folderPath, CPresetsFolder& folder, CXMLPresetFiles& presets, CAudioPluginInternalsBase* owner,
          std::int32_t firstProgram, int depth)
{
  if (folderPath == nullptr || folderPath[0] == '\0' || depth > kMaxPresetFolderDepth)
    return;
  System::CDirectoryWalker walker(folderPath);
  // Sub-folders first; a link to a folder is not a folder, so loops cannot form.
  for (walker.First(); !walker.IsDone(); walker.Next()) {
    char const* name = walker.GetValue();
    if (IsHiddenEntry(name))
      continue;
    const Core::CCharString path = EntryPath(folderPath, name);
    if (!System::IsFolder(path.CStr()))
      continue;
    CPresetsFolder& sub = folder.AddSubFolder(name);
    Scan(path.CStr(), sub, presets, owner, firstProgram, depth + 1);
  }
  for (walker.First(); !walker.IsDone(); walker.Next()) {
    if (presets.GetCount() >= kMaxPresetCount)
      return;
    char const* name = walker.GetValue();
    if (IsHiddenEntry(name))
      continue;
    const Core::CCharString path = EntryPath(folderPath, name);
    if (System::IsFolder(path.CStr()) || !HasPresetExtension(path.CStr()))
      continue;
    const std::int32_t index = presets.GetCount();
    presets.Append(CXMLPresetFile(owner, path.CStr(), firstProgram + index));
    folder.AddItem(index);
  }
}

}  // namespace

Core::CCharString PresetNameFromPath(char const* path)
{
  std::unique_ptr<char[]> title(Core::Path::GetFileTitle(path != nullptr ? path : ""));
  return Core::CCharString(title.get());
}

CXMLPresetFile::CXMLPresetFile(CAudioPluginInternalsBase* owner, char const* path, std::int32_t programIndex)
    : m_path(path), m_name(PresetNameFromPath(path)), m_programIndex(programIndex), m_owner(owner)
{
}

bool CXMLPresetFile::Load()
{
  if (m_owner == nullptr)
    return false;
  // The program becomes current only once its file was read: a preset that fails to load is
  // never shown as the current program. Its name is the file's, as the lists show it.
  if (!m_owner->LoadPresetFile(m_path.CStr()))
    return false;
  m_owner->SetCurrentProgramIndex(m_programIndex);
  return true;
}

void ScanPresetFolder(char const* folderPath, CPresetsFolder& folder, CXMLPresetFiles& presets,
                      CAudioPluginInternalsBase* owner, std::int32_t firstProgram)
{
  Scan(folderPath, folder, presets, owner, firstProgram, 0);
}

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
