// Several curves drive several curves: the targets receive a function operation (a sum unless
// set otherwise) over clones of the source curves as they are at the time of the change.
#pragma once

#include "Orchid/DataModel/Objects/CurveInfo.h"
#include "Orchid/DataModel/Objects/MultipleCaptureObjectLink.h"
#include "Orchid/Math/FunctionsAggregate.h"
#include "Orchid/Math/IFunction.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

class CMultipleCaptureCurveLink
    : public TMultipleCaptureObjectLink<TIConstCaptureObject<Math::IFunction const&, IConstCurveInfo>,
                                        TICaptureObject<Math::IFunction const&, IConstCurveInfo>>
{
public:
  typedef TIConstCaptureObject<Math::IFunction const&, IConstCurveInfo> CurveSource;

  // An empty sum that owns its members.
  CMultipleCaptureCurveLink();
  ~CMultipleCaptureCurveLink() override;

  // Holds an empty owning copy of the prototype (null keeps the current operation); pushes when
  // enabled, unless triggered on modify.
  void SetOperation(Math::TNFunctionsAggregate<Math::IFunction> const* prototype);
  // One member per source: a clone of the source's current curve.
  void UpdateOperands();

protected:
  void Transfer(CurveSource* changed) override;

private:
  Math::TNFunctionsAggregate<Math::IFunction>* m_operation;  // owned
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
