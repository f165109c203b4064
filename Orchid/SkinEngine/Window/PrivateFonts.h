// Fonts that a skin loads from its own files, visible to this process only.
#pragma once

namespace Orchid {
namespace SkinEngine {

class IPrivateFonts
{
public:
  // Both take the full path of a font file; false when the system refused.
  virtual bool AddPrivateFont(char const* path) = 0;
  virtual bool RemovePrivateFont(char const* path) = 0;
  virtual ~IPrivateFonts() = default;
};

}  // namespace SkinEngine
}  // namespace Orchid
