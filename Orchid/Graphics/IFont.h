// A font description that can give a GDI font handle.
#pragma once

#include "Orchid/Graphics/IFontDescription.h"
#include "win32/Gdi.h"

namespace Orchid {
namespace Graphics {

class IFont : public virtual IFontDescription
{
public:
  // A new font of the same class with a copy of the description; the caller deletes it.
  virtual IFont* Clone() const = 0;
  // The handle for the current description; the font keeps ownership.
  virtual HFONT GetHandle() = 0;
  virtual HFONT GetHandle() const = 0;
};

}  // namespace Graphics
}  // namespace Orchid
