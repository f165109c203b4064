// Several parameters drive several parameters: the sources are combined by a mux function, the
// result mapped, clamped to 0..1 when normalised, reversed, and written to the targets; an
// optional trigger window limits which changes and which targets take part.
#pragma once

#include "Orchid/DataModel/Objects/LinkInterfaces.h"
#include "Orchid/DataModel/Objects/MultipleCaptureObjectLink.h"
#include "Orchid/DataModel/Objects/MuxFunctions.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"
#include "Orchid/Math/IFunction.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

class CMultipleCaptureParamLink : public TMultipleCaptureObjectLink<TIConstCaptureObject<double, IConstParamInfo>,
                                                                    TICaptureObject<double, IConstParamInfo>>,
                                  public virtual IReverse
{
public:
  typedef TIConstCaptureObject<double, IConstParamInfo> ParamSource;

  // Identity mapping, MuxMax, all modes off, no trigger window.
  CMultipleCaptureParamLink();

  // The setters push when enabled, unless triggered on modify.
  void SetMuxFunction(MuxFunction function);
  void SetNormalized(bool normalized);
  void SetReverse(bool reverse) override;
  bool IsReverse() const override { return m_reverse; }
  Core::IEventProvider* GetReverseChangedEvents() const override { return &m_reverseChangedEvents; }
  // Each switches its side of the trigger window on.
  void SetTriggerMin(double min);
  void SetTriggerMax(double max);
  // A general refresh, unless triggered on modify.
  void Update();

  // Whether the object's value (normalised over its own range when the link is) lies inside the
  // trigger window; true for null and for a NaN.
  bool IsWithinTrigger(ParamSource const* object) const;
  // The value the targets receive, before it is spread over a normalised target's range.
  double ComputeValue() const;

protected:
  void Transfer(ParamSource* changed) override;

private:
  double Normalize(ParamSource const& object) const;

  Math::IFunction* m_function;  // shared identity, not owned
  bool m_reverse = false;
  MuxFunction m_mux;
  mutable Core::CEventProvider m_reverseChangedEvents;
  bool m_normalized = false;
  double m_triggerMin = 0.0;
  double m_triggerMax = 0.0;
  bool m_triggerMinOn = false;
  bool m_triggerMaxOn = false;
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
