// A shared, reference-counted GDI bitmap used as a picture; 32-bit images carry
// premultiplied alpha.
#pragma once

#include "Orchid/CoreUtilities/2DPoint.h"
#include "win32/Gdi.h"

namespace Orchid {
namespace Graphics {

class IImage
{
public:
  virtual HBITMAP GetHandle() = 0;
  virtual HBITMAP GetHandle() const = 0;
  virtual Core::C2DSize GetSize() const = 0;
  virtual int GetBitsPerPixel() const = 0;
  virtual ~IImage() = default;
};

class ISharedImage : public virtual IImage
{
public:
  virtual ISharedImage* Share() = 0;
  virtual ISharedImage* Share() const = 0;
  virtual int GetReferenceCount() const = 0;
};

}  // namespace Graphics
}  // namespace Orchid
