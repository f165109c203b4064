// A parameter that follows another in a straight line from where it stands to the source's
// value (clamped to its own range) over the link's duration.
#pragma once

#include "Orchid/DataModel/Objects/CaptureObjectTimeLink.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

class CCaptureParamTimeLink : public TCaptureObjectTimeLink<TIConstCaptureObject<double, IConstParamInfo>,
                                                            TICaptureObject<double, IConstParamInfo>>
{
public:
  explicit CCaptureParamTimeLink(System::ITimerProvider* timerProvider);
  ~CCaptureParamTimeLink() override;

  double GetStartValue() const { return m_startValue; }
  double GetEndValue() const { return m_endValue; }

protected:
  bool BeginAnimation() override;
  bool StepAnimation(double t) override;

private:
  double m_startValue = 0.0;
  double m_endValue = 0.0;
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
