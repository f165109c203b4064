// What group cells share: margins, internal alignment, automatic or explicit size, the
// measured content size and the listener that relays out the group when a child's options
// change.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Layout/IGroupLayoutCell.h"
#include "Orchid/Layout/LayoutCell.h"

namespace Orchid {
namespace Layout {

// One child of a group: the cell, its own copy of the options, and who owns the cell.
class CCellEntry
{
public:
  CCellEntry(ILayoutCell* cell, CLayoutOptions const& cellOptions, int cellOwnership)
      : child(cell), options(cellOptions), ownership(cellOwnership)
  {
  }
  CCellEntry(CCellEntry const&) = delete;
  CCellEntry& operator=(CCellEntry const&) = delete;

  bool OwnsChild() const { return ownership == 1; }

  ILayoutCell* child;
  CLayoutOptions options;
  int ownership;
};

class CBaseGroupLayoutCell : public CLayoutCell, public virtual IGroupLayoutCell
{
public:
  CBaseGroupLayoutCell(int hMargin, int vMargin, int explicitWidth, int explicitHeight);

  // ILayoutCell: measures when dirty and takes the content or the explicit size.
  void ComputeLayout() override;

  // IGroupLayoutCell properties; each setter does nothing when the value is unchanged.
  void SetAutoWidth(bool automatic) override;
  void SetAutoHeight(bool automatic) override;
  void SetExplicitSize(Core::C2DSize const& size) override;
  void SetInternalAlign(Core::Align::EHAlign h, Core::Align::EVAlign v) override;
  void SetInternalHAlign(int align) override;
  int GetInternalHAlign() const override { return m_internalHAlign; }
  void SetInternalVAlign(int align) override;
  int GetInternalVAlign() const override { return m_internalVAlign; }
  void SetHMargin(int margin) override;
  int GetHMargin() const override { return m_hMargin; }
  void SetVMargin(int margin) override;
  int GetVMargin() const override { return m_vMargin; }

  // Sets both auto flags.
  virtual void SetAutoSize(bool automatic);
  // Computes the content size; recompute also brings every child's natural size up to date.
  virtual void Measure(bool recompute) = 0;

  bool GetAutoWidth() const { return m_autoWidth; }
  bool GetAutoHeight() const { return m_autoHeight; }
  Core::C2DSize GetExplicitSize() const { return Core::C2DSize(m_explicitWidth, m_explicitHeight); }
  Core::C2DSize GetContentSize() const { return Core::C2DSize(m_contentWidth, m_contentHeight); }

protected:
  // The child's size as Measure sees it: with recompute, its layout is computed first and a
  // dimension that the parent sizes relatively counts as 0.
  static Core::C2DSize MeasureChild(CCellEntry& entry, bool recompute);
  // Where the content block starts on one axis: the margin, moved by the internal alignment
  // when the outer size differs from the content size.
  static int ContentStart(int corner, int margin, int align, int outer, int content);
  // Position of a child of extent `extent` along one axis inside `outer` pixels at `corner`
  // by alignment 0 (near, after the margin), 1 (centred on the whole group), 2 (far); any
  // other alignment gives 0.
  static int AlignedPosition(int corner, int margin, int align, int outer, int extent);

  void ListenTo(CLayoutOptions& options);
  void StopListening(CLayoutOptions& options);

  int m_contentWidth;
  int m_contentHeight;

private:
  Core::TCommand<CBaseGroupLayoutCell> m_updateCommand;
  int m_hMargin;
  int m_vMargin;
  int m_explicitWidth;
  int m_explicitHeight;
  Core::Align::EHAlign m_internalHAlign;
  Core::Align::EVAlign m_internalVAlign;
  bool m_autoWidth;
  bool m_autoHeight;
};

}  // namespace Layout
}  // namespace Orchid
