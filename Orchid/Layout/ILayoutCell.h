// A node of a layout tree: a sized, positioned cell that a group places.
//
// Positions and sizes are integer pixels. A cell is placed at origin + position, where the
// origin is what its group passed to ArrangeCells.
#pragma once

#include "Orchid/CoreUtilities/2DPoint.h"
#include "Orchid/Graphics/I2DGraphics.h"

namespace Orchid {
namespace Layout {

class IGroupLayoutCell;

class ILayoutCell : public virtual Graphics::I2DSize, public virtual Graphics::IConst2DSize
{
public:
  // Drops the content.
  virtual void Clear() = 0;
  // LayoutAt with the stored origin.
  virtual void Layout() = 0;
  // ComputeLayout, then ArrangeCells at origin; also while layout is disabled.
  virtual void LayoutAt(Core::C2DVector const& origin) = 0;
  // Brings the size up to date.
  virtual void ComputeLayout() = 0;
  // Records the origin and places the cell and its content at origin + position.
  virtual void ArrangeCells(Core::C2DVector const& origin) = 0;
  virtual bool HasParent() const = 0;
  virtual void SetParent(IGroupLayoutCell* parent) = 0;
  // Leaves the parent group (which does not delete the cell).
  virtual void Detach() = 0;
  virtual void SetVisible(bool visible) = 0;
  // The cell's own flag.
  virtual bool GetVisibleFlag() const = 0;
  // The own flag and that of every ancestor.
  virtual bool IsVisible() const = 0;
  virtual void SetLayoutEnabled(bool enabled) = 0;
  virtual bool IsLayoutEnabled() const = 0;
  // Recomputes the size and re-arranges, climbing to the parent while the size changes.
  virtual void Update() = 0;
  // Fixes both dimensions (SetSize no longer changes them) at the given size.
  virtual void SetFixedSize(Core::C2DSize const& size) = 0;
  // Uses only the height of size.
  virtual void SetFixedHeight(Core::C2DSize const& size) = 0;
  // Uses only the width of size.
  virtual void SetFixedWidth(Core::C2DSize const& size) = 0;
  virtual Core::C2DVector GetPosition() const = 0;
  virtual void SetPosition(Core::C2DVector const& position) = 0;
  ~ILayoutCell() override = default;
};

}  // namespace Layout
}  // namespace Orchid
