// The ramp's coefficients planned a group of elements at a time, for a run that plans the next
// chunk while its samples wait on the sections' recurrences (EqualiserRampPlan.cpp).
#pragma once

#include "Orchid/Audio/DSP/Filters/EqualiserChain.h"

#include <cstdint>

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Filters {

constexpr std::int32_t kRampPlanGroup = 8;

// Elements e to e + kRampPlanGroup - 1 of one band from its values to the coefficients and their
// carry terms, on the road that runs; the same one by one.
void PlanRampGroup(ERampBand band, CRampBandValues const& values, std::int32_t e, CRampSectionPlan& plan);
void PlanRampElement(ERampBand band, CRampBandValues const& values, std::int32_t e, CRampSectionPlan& plan);

// How far the planning a run does between its steps has come: the section and its next element.
class CRampPlanningCursor
{
public:
  explicit CRampPlanningCursor(CRampPlanning const* planning) : m_planning(planning)
  {
    if (planning == nullptr)
      return;
    m_end = (planning->count + 1) * planning->lanes;
    m_section = -1;
    NextSection();
  }

  // Plans the section's next group of elements, or the rest of them one by one.
  void Step()
  {
    if (m_section >= kEqualiserSections)
      return;
    CRampPlan& plan = *m_planning->plan;
    const ERampBand band = m_planning->bands[m_section];
    if (m_element + kRampPlanGroup <= m_end) {
      PlanRampGroup(band, plan.values[m_section], m_element, plan.sections[m_section]);
      m_element += kRampPlanGroup;
    }
    if (m_element + kRampPlanGroup > m_end) {
      for (; m_element < m_end; ++m_element)
        PlanRampElement(band, plan.values[m_section], m_element, plan.sections[m_section]);
      NextSection();
    }
  }

  void Finish()
  {
    while (m_section < kEqualiserSections)
      Step();
  }

private:
  void NextSection()
  {
    do
      ++m_section;
    while (m_section < kEqualiserSections && !m_planning->plan->moving[m_section]);
    m_element = m_planning->lanes;
  }

  CRampPlanning const* m_planning;
  int m_section = kEqualiserSections;
  std::int32_t m_element = 0;
  std::int32_t m_end = 0;
};

}  // namespace Filters
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
