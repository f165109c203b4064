/*
 * Resolves the file attributes of skin elements to paths the parser allows, logging a refusal and
 * answering with an empty string otherwise.
 */
#include "Orchid/SkinEngine/UIElements/SkinFiles.h"

#include "Orchid/SkinEngine/UIElements/SkinUIElementsHandler.h"

#include <memory>

namespace Orchid {
namespace SkinEngine {

Core::CCharString AcceptSkinFile(CSkinUIElementsHandler& handler, char* joined, int refusal)
{
  // Owns the array from the first line, so each return below frees it.
  std::unique_ptr<char[]> path(joined);
  if (!path || !*path.get())
    return Core::CCharString();
  CSkinParser& parser = handler.GetParser();
  if (parser.MayReadFile(path.get()))
    return Core::CCharString(path.get());
  handler.Log(refusal, SkinFileRefusal(path.get()).c_str());
  return Core::CCharString();
}

Core::CCharString ResolveSkinFileAttribute(CSkinUIElementsHandler& handler,
                                           Containers::IConstNamedAttributes const& attributes, char const* name,
                                           int refusal)
{
  // Checked before joining, because an empty name joined to the folder could give the folder's own
  // path.
  char const* value = attributes.GetAttribute(name);
  if (!value || !*value)
    return Core::CCharString();
  return AcceptSkinFile(handler, handler.GetParser().GetPathAttribute(attributes, name), refusal);
}

}  // namespace SkinEngine
}  // namespace Orchid
