// Reading and writing single pixels of a bitmap as RGB colours.
#pragma once

#include "Orchid/CoreUtilities/2DPoint.h"
#include "Orchid/Graphics/DIBIterators.h"
#include "Orchid/Graphics/RGBColor.h"

#include <memory>

namespace Orchid {
namespace Graphics {

class IDrawSurface;

class IRGBPixelAccess
{
public:
  virtual CRGBColor GetPixel(Core::C2DPoint const& point) const = 0;
  virtual void SetPixel(Core::C2DPoint const& point, CRGBColor const& color) = 0;
  virtual ~IRGBPixelAccess() = default;
};

// Through GetPixel and SetPixel of a device context.
class CPixelAccess : public virtual IRGBPixelAccess
{
public:
  explicit CPixelAccess(HDC dc) : m_dc(dc) {}

  CRGBColor GetPixel(Core::C2DPoint const& point) const override;
  void SetPixel(Core::C2DPoint const& point, CRGBColor const& color) override;

protected:
  HDC m_dc;
};

// Over a draw surface it made on the bitmap, destroyed with the accessor.
class CSysBitmapPixelAccess : public CPixelAccess
{
public:
  explicit CSysBitmapPixelAccess(IDrawSurface* surface);
  ~CSysBitmapPixelAccess() override;

private:
  std::unique_ptr<IDrawSurface> m_surface;
};

// Straight into bottom-up DIB memory of one format. Points outside the bitmap read black and
// are not written.
template <class Iterator>
class TDIBPixelAccess : public virtual IRGBPixelAccess
{
public:
  TDIBPixelAccess(void* bits, int width, int height)
      : m_bits(bits), m_width(width), m_height(height), m_pitch(Iterator::Pitch(width)), m_originX(0), m_originY(0)
  {
  }

  void SetOriginOffset(int x, int y)
  {
    m_originX = x;
    m_originY = y;
  }

  CRGBColor GetPixel(Core::C2DPoint const& point) const override
  {
    std::uint8_t* p = Address(point);
    return p != nullptr ? Iterator::Read(p) : CRGBColor();
  }

  void SetPixel(Core::C2DPoint const& point, CRGBColor const& color) override
  {
    if (std::uint8_t* p = Address(point))
      Iterator::Write(p, Iterator::Pack(color));
  }

private:
  std::uint8_t* Address(Core::C2DPoint const& point) const
  {
    const long long column = static_cast<long long>(point.x) + m_originX;
    const long long row = static_cast<long long>(m_height) - point.y - m_originY - 1;
    if (m_bits == nullptr || column < 0 || column >= m_width || row < 0 || row >= m_height)
      return nullptr;
    return Iterator::Address(m_bits, m_pitch, static_cast<int>(column), static_cast<int>(row));
  }

  void* m_bits;
  int m_width;
  int m_height;
  int m_pitch;
  int m_originX;
  int m_originY;
};

}  // namespace Graphics
}  // namespace Orchid
