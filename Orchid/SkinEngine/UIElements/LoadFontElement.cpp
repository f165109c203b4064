/*
 * Makes a font file of the skin usable in this process and hands its path to the handler's owner,
 * which keeps it for the later removal. A missing attribute, a refused path and a failed
 * registration each make the element fail.
 */
#include "Orchid/SkinEngine/UIElements/LoadFontElement.h"

#include "Orchid/SkinEngine/UIElements/SkinFiles.h"
#include "Orchid/SkinEngine/Window/ISkinUI.h"
#include "win32/GdiText.h"

namespace Orchid {
namespace SkinEngine {

namespace {

SAttributeRow const kFileRow{"file", EAttributeKind::kFile, "required: without it the element fails",
                             "a font file in the skin's folders",
                             "the font file the skin's texts may name while the skin is loaded"};

}  // namespace

SElementRows CLoadFontHandler::GetRows() const { return SElementRows{{kFileRow}, {}}; }

bool CLoadFontHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  char const* file = kFileRow.Get(attributes);
  // An empty value is treated like a missing one, before any path is resolved.
  if (!file || !*file) {
    handler.Log(CSkinModelFactory::kError, "Cannot load font. \"file\" attribute missing.");
    return false;
  }
  const Core::CCharString path = ResolveSkinFileAttribute(handler, attributes, kFileRow.name);
  if (path.GetLength() == 0)
    return false;  // refused, and said so
  // No removal first: the registry counts, so another skin using the same file keeps it.
  const bool added = AddFontResourceExA(path.CStr(), FR_PRIVATE, nullptr) > 0;
  // The owner learns of the path only after a successful registration, so that it does not later
  // count down a font that was never counted up.
  if (added)
    handler.GetOwner().AddPrivateFont(path.CStr());
  else {
    Core::CCharString message("Could not load font ");
    message.AppendString(path.CStr());
    handler.Log(CSkinModelFactory::kError, message.CStr());
  }
  return added;
}

}  // namespace SkinEngine
}  // namespace Orchid
