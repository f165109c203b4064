/*
 * Draws a bar as four adjoining pieces, two margins and the filled and unfilled parts of the
 * travel, each cut from an image of the selected or the unselected list. Layout works the pieces
 * out afresh from size, ratio and margins, and both Draw and HitTest go through it, so a point is
 * tested against the image that is shown there. The setters only store a value and invalidate.
 */
#include "Orchid/DataModel/GUIWidgets/MultiBitmapLinearDrawer.h"

#include "Orchid/Graphics/IDrawSurface.h"
#include "Orchid/Graphics/Simple2DRegion.h"

#include <algorithm>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

using Core::C2DRectangle;

CMultiBitmapLinearDrawer::CMultiBitmapLinearDrawer()
    : m_ratio(0.0f), m_imageIndex(0), m_reversed(false), m_horizontal(false), m_marginBefore(0), m_marginAfter(0)
{
}

void CMultiBitmapLinearDrawer::SetRatio(float ratio)
{
  if (ratio == m_ratio)
    return;
  m_ratio = ratio;
  Invalidate();
}

void CMultiBitmapLinearDrawer::SetImageIndex(std::int32_t index)
{
  if (index == m_imageIndex)
    return;
  m_imageIndex = index;
  Invalidate();
}

void CMultiBitmapLinearDrawer::SetReversed(bool reversed)
{
  if (reversed == m_reversed)
    return;
  m_reversed = reversed;
  Invalidate();
}

void CMultiBitmapLinearDrawer::SetHorizontal(bool horizontal)
{
  if (horizontal == m_horizontal)
    return;
  m_horizontal = horizontal;
  Invalidate();
}

void CMultiBitmapLinearDrawer::SetMarginBefore(std::int32_t margin)
{
  if (margin == m_marginBefore)
    return;
  m_marginBefore = margin;
  Invalidate();
}

void CMultiBitmapLinearDrawer::SetMarginAfter(std::int32_t margin)
{
  if (margin == m_marginAfter)
    return;
  m_marginAfter = margin;
  Invalidate();
}

int CMultiBitmapLinearDrawer::GetTravel() const
{
  const Core::C2DSize size = GetSize();
  return (m_horizontal ? size.width : size.height) - m_marginBefore - m_marginAfter;
}

Core::C2DSize CMultiBitmapLinearDrawer::GetImageSize() const
{
  // Width and height are maximised apart: images of 10 x 40 and 30 x 20 give 30 x 40. Two empty
  // lists give (0, 0).
  Core::C2DSize largest(0, 0);
  for (Graphics::CImageCatalog const* list : {&m_unselected, &m_selected})
    for (int i = 0; i < list->GetCount(); ++i) {
      const Core::C2DSize size = list->GetImageSize(i);
      largest = Core::C2DSize(std::max(largest.width, size.width), std::max(largest.height, size.height));
    }
  return largest;
}

void CMultiBitmapLinearDrawer::Layout(SPiece pieces[4]) const
{
  const Core::C2DSize size = GetSize();
  const int length = m_horizontal ? size.width : size.height;
  const int travel = GetTravel();
  // Adding 0.5 before the cast rounds to the nearest pixel. Travel 101 at ratio 0.5 gives 51
  // filled, and the rest, taken as the difference, is 50, so the two parts leave no gap and no
  // overlap.
  const int fill = static_cast<int>(static_cast<float>(travel) * m_ratio + 0.5f);
  const int rest = travel - fill;
  const int before = m_marginBefore, after = m_marginAfter;
  // Which list shows each piece, before the lists exchange roles when reversed.
  const bool startSelected = m_ratio != 0.0f, endSelected = m_ratio == 1.0f;
  // A margin changes its look as a whole: the start one as soon as the ratio leaves 0, the end one
  // only at exactly 1. Length 120 with margins of 10 at ratio 0.25 has travel 100 and fill 25, so
  // the pieces start at 0, 10, 35 and 110.
  if (m_horizontal) {
    const int h = size.height;
    pieces[0] = {C2DRectangle(0, 0, before, h), startSelected};
    pieces[1] = {C2DRectangle(before, 0, fill, h), true};
    pieces[2] = {C2DRectangle(before + fill, 0, rest, h), false};
    pieces[3] = {C2DRectangle(length - after, 0, after, h), endSelected};
  } else {
    // Here y grows downwards, so the order is mirrored: the end margin lies on top and the fill
    // rests on the start margin at the bottom.
    const int w = size.width;
    pieces[0] = {C2DRectangle(0, 0, w, after), endSelected};
    pieces[1] = {C2DRectangle(0, after, w, rest), false};
    pieces[2] = {C2DRectangle(0, after + rest, w, fill), true};
    pieces[3] = {C2DRectangle(0, length - before, w, before), startSelected};
  }
  // Only the looks are swapped; the rectangles stay where they are.
  if (m_reversed)
    for (int i = 0; i < 4; ++i)
      pieces[i].selected = !pieces[i].selected;
}

void CMultiBitmapLinearDrawer::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region)
{
  SPiece pieces[4];
  Layout(pieces);
  const C2DRectangle area = AreaOf(region);
  for (SPiece const& piece : pieces) {
    const C2DRectangle part = C2DRectangle::Intersect(piece.area, area);
    if (part.IsEmpty())
      continue;
    Graphics::CImageCatalog const& list = piece.selected ? m_selected : m_unselected;
    // The part's position serves as the offset into the image too, so a moving fill edge uncovers
    // the image and does not shift it. A list without an image at this index leaves its piece
    // undrawn.
    if (list.GetElement(m_imageIndex) != nullptr)
      list.DrawElementPart(m_imageIndex, surface, part, part.GetPosition());
  }
}

bool CMultiBitmapLinearDrawer::HitTest(Core::C2DPoint const& point)
{
  SPiece pieces[4];
  Layout(pieces);
  for (SPiece const& piece : pieces)
    if (!piece.area.IsEmpty() && piece.area.Contains(point)) {
      Graphics::CImageCatalog const& list = piece.selected ? m_selected : m_unselected;
      return list.HitTestElement(m_imageIndex, point, Core::C2DPoint(0, 0));
    }
  return false;
}

bool CMultiBitmapLinearDrawer::IsTransparent()
{
  // Both lists count whatever the ratio is. The null tests come first, so a missing image ends the
  // check before its transparency is asked for.
  const bool both = m_unselected.GetElement(m_imageIndex) != nullptr && m_selected.GetElement(m_imageIndex) != nullptr;
  return !both || m_unselected.IsTransparent(m_imageIndex) || m_selected.IsTransparent(m_imageIndex);
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
