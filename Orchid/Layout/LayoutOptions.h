// The layout options value: eleven fields and an event provider of its own.
#pragma once

#include "Orchid/Layout/ILayoutOptions.h"

namespace Orchid {
namespace Layout {

class CLayoutOptions : public virtual ILayoutOptions
{
public:
  CLayoutOptions();
  // Copies the values; the copy starts with no listeners.
  CLayoutOptions(CLayoutOptions const& other);
  // Takes the values, keeps this object's listeners and notifies them when anything changed.
  CLayoutOptions& operator=(CLayoutOptions const& other);

  void SetVAlign(int align) override;
  void SetHAlign(int align) override;
  void SetHPosition(int position) override;
  void SetVPosition(int position) override;
  void SetWidth(float fraction) override;
  void SetHeight(float fraction) override;
  void SetFlex(float flex) override;
  Core::Align::EVAlign GetVAlign() const override { return m_vAlign; }
  Core::Align::EHAlign GetHAlign() const override { return m_hAlign; }
  int GetHPosition() const override { return m_hPosition; }
  int GetVPosition() const override { return m_vPosition; }
  float GetWidth() const override { return m_width; }
  float GetHeight() const override { return m_height; }
  float GetFlex() const override { return m_flex; }
  Core::IEventProvider& GetEventProvider() override { return m_events; }

  // Until an alignment is set, the group's internal alignment places the cell across the group
  // (and both ways in a stack) instead of the centre: how a skin's cells are placed.
  void FollowGroupAlignment();
  bool FollowsGroupHAlign() const { return m_hAlignFromGroup; }
  bool FollowsGroupVAlign() const { return m_vAlignFromGroup; }

  bool IsHPositionSet() const { return m_hPositionSet; }
  bool IsVPositionSet() const { return m_vPositionSet; }
  // A relative size is in force when the fraction is not negative (NaN counts as unset).
  bool HasRelativeWidth() const { return m_width >= 0.0f; }
  bool HasRelativeHeight() const { return m_height >= 0.0f; }

private:
  bool SameValues(CLayoutOptions const& other) const;

  Core::Align::EHAlign m_hAlign;
  Core::Align::EVAlign m_vAlign;
  int m_hPosition;
  int m_vPosition;
  bool m_hPositionSet;
  bool m_vPositionSet;
  bool m_hAlignFromGroup;
  bool m_vAlignFromGroup;
  float m_width;
  float m_height;
  float m_flex;
  Core::CEventProvider m_events;
};

}  // namespace Layout
}  // namespace Orchid
