// The positions one axis puts on one side of its origin, origin + k x step for k = 1, 2 ...
// in the walk's direction, each with its pixel R(position x length). A walk starts near the
// first position that can show however far a skin puts the origin, and can step over the
// positions that fall on the pixel it stands on, so that a drawing costs what its pixels cost,
// not what the positions count or the origin's distance would. Used by the grids and rulers.
#pragma once

#include "Orchid/DataModel/GUIWidgets/GraphCanvas.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

class CAxisWalk
{
public:
  // direction: +1 towards the end of the axis (growing positions), -1 towards its start.
  CAxisWalk(double origin, double step, int length, int direction);

  // False when the positions cannot be told apart: a step that is not positive and finite, an
  // origin that is not finite, or one so far away that a step is lost in its rounding.
  bool IsPlaceable() const { return m_placeable; }

  // Stands on the first k >= 1 whose position is at or beyond `position` in the walk's
  // direction; the positions skipped lie before it.
  void StartAt(double position);
  double GetPosition() const { return PositionAt(m_k); }
  // R(position x length), saturated; INT_MAX (INT_MIN walking towards the start) once beyond.
  int GetPixel() const;
  // To k + 1.
  void Next() { m_k += 1.0; }
  // To the first later k whose pixel differs from the current one; with a length of 0 or less
  // every position has the same pixel, so the walk goes beyond every position (a pixel of
  // INT_MAX, or INT_MIN walking towards the start).
  void NextPixel();
  bool IsBeyond() const { return m_beyond; }

private:
  double KAt(double position) const { return (position - m_origin) * m_direction / m_step; }
  double PositionAt(double k) const { return m_origin + m_direction * k * m_step; }
  int PixelAt(double k) const { return RoundHalf(PositionAt(k) * m_length); }

  double m_origin;
  double m_step;
  double m_length;
  double m_direction;
  double m_k;
  bool m_placeable;
  bool m_beyond;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
