// A leaf layout cell for tests: a natural size, and a record of where it was placed.
#pragma once

#include "Orchid/Layout/LayoutCell.h"

#include <ostream>

namespace Orchid {
namespace Core {

inline void PrintTo(C2DVector const& v, std::ostream* out) { *out << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(C2DSize const& s, std::ostream* out) { *out << s.width << " x " << s.height; }

}  // namespace Core
}  // namespace Orchid

namespace LayoutTest {

class CTestLeafCell : public Orchid::Layout::CLayoutCell
{
public:
  CTestLeafCell(int width, int height, int* destroyed = nullptr) : m_natural(width, height), m_destroyed(destroyed) {}
  ~CTestLeafCell() override
  {
    if (m_destroyed)
      ++*m_destroyed;
  }

  void Clear() override { ++clears; }
  void ComputeLayout() override
  {
    if (!IsDirty())
      return;
    ++computes;
    SetSize(m_natural);
    ClearDirty();
  }
  void ArrangeCells(Orchid::Core::C2DVector const& origin) override
  {
    SetOrigin(origin);
    placed = GetCorner();
    ++arranges;
  }

  // A content change: the natural size changes and the cell updates.
  void SetNatural(int width, int height)
  {
    m_natural = Orchid::Core::C2DSize(width, height);
    Update();
  }

  int Width() const { return GetSize().width; }
  int Height() const { return GetSize().height; }

  Orchid::Core::C2DVector placed{-1, -1};
  int computes = 0;
  int arranges = 0;
  int clears = 0;

private:
  Orchid::Core::C2DSize m_natural;
  int* m_destroyed;
};

}  // namespace LayoutTest
