/*
 * Combines several source curves into one function and hands it to the targets. A transfer clones
 * the sources' current curves into the operation, passes that to the targets and empties it again,
 * so no clones are left behind.
 */
#include "Orchid/DataModel/Objects/MultipleCaptureCurveLink.h"

#include "Orchid/Math/FunctionsOperation.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

CMultipleCaptureCurveLink::CMultipleCaptureCurveLink() : m_operation(new Math::CFunctionsSum(0, 1)) {}

CMultipleCaptureCurveLink::~CMultipleCaptureCurveLink()
{
  SetEnabled(false);
  RemoveAllSources();
  m_targets.clear();
  // Deleted last, because Transfer works through it.
  delete m_operation;
}

void CMultipleCaptureCurveLink::SetOperation(Math::TNFunctionsAggregate<Math::IFunction> const* prototype)
{
  if (!prototype)
    return;
  // A copy owns its members.
  Math::TNFunctionsAggregate<Math::IFunction>* operation = prototype->CreateCopy();
  operation->SetCount(0);
  delete m_operation;
  m_operation = operation;
  if (ShouldPushSetUp())
    GuardedTransfer(nullptr);
}

void CMultipleCaptureCurveLink::UpdateOperands()
{
  m_operation->SetCount(static_cast<std::int32_t>(m_sources.size()));
  std::int32_t i = 0;
  for (SourceEntry const& entry : m_sources)
    m_operation->SetFunction(i++, entry.source->GetValue().Clone());
}

void CMultipleCaptureCurveLink::Transfer(CurveSource* changed)
{
  UpdateOperands();
  // A target that is the changed source itself is skipped, so a change is not written back to
  // where it came from.
  for (Target* target : m_targets)
    if (!IsSame(target, changed))
      target->SetValue(*m_operation);
  // The targets were given a reference to this operation, so one that needs the curve later must
  // have copied it by now.
  m_operation->SetCount(0);
}

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
