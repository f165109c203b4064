// A layout cell that holds child cells, each with its own layout options.
#pragma once

#include "Orchid/Core/Align.h"
#include "Orchid/Layout/ILayoutCell.h"
#include "Orchid/Layout/LayoutOptions.h"

namespace Orchid {
namespace Layout {

class IGroupLayoutCell : public virtual ILayoutCell
{
public:
  // Inserts cell at the insertion point with a copy of options; ownership 1: the group deletes
  // the cell. Returns the stored options (changing them relays out the group), null for a null
  // cell.
  virtual ILayoutOptions* AddCell(ILayoutCell* cell, CLayoutOptions const& options, int ownership) = 0;
  // Returns whether cell was a child; destroy deletes an owned child. The insertion point
  // moves to the end.
  virtual bool RemoveCell(ILayoutCell* cell, bool destroy) = 0;
  // Moves the insertion point just after cell (null: to the beginning; unknown: to the end).
  virtual void FindCell(ILayoutCell* cell) = 0;
  // The child just before the insertion point, or null.
  virtual ILayoutCell* GetCurrentCell() = 0;
  virtual void SetAutoWidth(bool automatic) = 0;
  virtual void SetAutoHeight(bool automatic) = 0;
  // The size used on an axis whose auto flag is off.
  virtual void SetExplicitSize(Core::C2DSize const& size) = 0;
  virtual void SetInternalAlign(Core::Align::EHAlign h, Core::Align::EVAlign v) = 0;
  virtual void SetInternalHAlign(int align) = 0;
  virtual int GetInternalHAlign() const = 0;
  virtual void SetInternalVAlign(int align) = 0;
  virtual int GetInternalVAlign() const = 0;
  virtual void SetHMargin(int margin) = 0;
  virtual int GetHMargin() const = 0;
  virtual void SetVMargin(int margin) = 0;
  virtual int GetVMargin() const = 0;
  ~IGroupLayoutCell() override = default;
};

}  // namespace Layout
}  // namespace Orchid
