// The base of every layout cell: size, position, parent link, visibility and the update rule.
//
// A cell is created dirty, visible and with layout disabled. While layout is disabled changes
// only mark cells dirty; once enabled, every change lays out again at once, climbing to the
// parent as long as the size changes.
#pragma once

#include "Orchid/CoreUtilities/Dirty.h"
#include "Orchid/Layout/ILayoutCell.h"

namespace Orchid {
namespace Layout {

class CLayoutCell : public Core::CDirty, public Core::CEventProvider, public virtual ILayoutCell
{
public:
  CLayoutCell();
  CLayoutCell(CLayoutCell const&) = delete;
  CLayoutCell& operator=(CLayoutCell const&) = delete;
  ~CLayoutCell() override = default;

  // IConst2DSize / I2DSize. SetSize stores the size (fixed dimensions excepted), marks the cell
  // dirty and notifies; it lays nothing out.
  Core::C2DSize GetSize() const override { return m_size; }
  Core::IEventProvider& GetSizeChangedEvents() override { return *this; }
  void SetSize(Core::C2DSize const& size) override;

  // ILayoutCell
  void Layout() override;
  void LayoutAt(Core::C2DVector const& origin) override;
  bool HasParent() const override { return m_parent != nullptr; }
  void SetParent(IGroupLayoutCell* parent) override { m_parent = parent; }
  void Detach() override;
  void SetVisible(bool visible) override;
  bool GetVisibleFlag() const override { return m_visible; }
  bool IsVisible() const override;
  void SetLayoutEnabled(bool enabled) override;
  bool IsLayoutEnabled() const override { return m_layoutEnabled; }
  void Update() override;
  void SetFixedSize(Core::C2DSize const& size) override;
  void SetFixedHeight(Core::C2DSize const& size) override;
  void SetFixedWidth(Core::C2DSize const& size) override;
  Core::C2DVector GetPosition() const override { return m_position; }
  void SetPosition(Core::C2DVector const& position) override;

  // Marks the cell dirty, notifies, and lays out from the parent (or re-arranges a root).
  virtual void SizeChanged();

  IGroupLayoutCell* GetParent() const { return m_parent; }
  Core::C2DVector GetOrigin() const { return m_origin; }

protected:
  void SetOrigin(Core::C2DVector const& origin) { m_origin = origin; }
  // origin + position: the cell's top-left corner.
  Core::C2DVector GetCorner() const;

private:
  Core::C2DVector m_origin;
  Core::C2DVector m_position;
  Core::C2DSize m_size;
  IGroupLayoutCell* m_parent;
  bool m_layoutEnabled;
  bool m_visible;
  bool m_forceParentUpdate;
  bool m_fixedWidth;
  bool m_fixedHeight;
};

}  // namespace Layout
}  // namespace Orchid
