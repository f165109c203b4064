// A connection keeps two writable parameters consistent in both directions through a response
// curve and its inverse, plainly, normalised, reversed or by mapped differences; with a
// constraint, a value that one side refused (clamped or snapped) is fed back to the other side.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Core/Enable.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/DataModel/Objects/CaptureInterfaces.h"
#include "Orchid/DataModel/Objects/LinkInterfaces.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"
#include "Orchid/Math/IFunction.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

class CCaptureParamConnection : public virtual Core::IEnable,
                                public virtual Core::IConstEnable,
                                public virtual IReverse,
                                public virtual IDisconnectAndPause,
                                public virtual Core::IDisconnect
{
public:
  typedef TICaptureObject<double, IConstParamInfo> Param;

  // How deep a change may echo between the two sides: without constraint (and in diff mode) the
  // echo is dropped at depth 2; with constraint it may cross back and forth until this depth,
  // so that two mappings that are not exact inverses still come to rest.
  static constexpr int kMaxConstraintDepth = 4;

  // Disabled, identity curve, no constraint, no parameters.
  CCaptureParamConnection();
  ~CCaptureParamConnection() override;
  CCaptureParamConnection(CCaptureParamConnection const&) = delete;
  CCaptureParamConnection& operator=(CCaptureParamConnection const&) = delete;

  // Each keeps the enabled flag; the connection becomes active once both are set.
  void SetFirst(Param* first);
  void SetSecond(Param* second);
  Param* GetFirst() const { return m_first; }
  Param* GetSecond() const { return m_second; }

  void SetEnabled(bool enabled) override;
  bool IsEnabled() const override { return m_enabled; }
  Core::IEventProvider* GetEnableChangedEvents() const override { return &m_enabledChangedEvents; }
  void SetPaused(bool paused) override;
  void Disconnect() override;

  void SetReverse(bool reverse) override;
  bool IsReverse() const override { return m_reverse; }
  Core::IEventProvider* GetReverseChangedEvents() const override { return &m_reverseChangedEvents; }
  void SetNormalized(bool normalized);
  void SetDiffMode(bool diffMode);
  bool IsDiffMode() const { return m_diffMode; }
  void SetConstraint(bool constraint) { m_constraint = constraint; }
  // The `curve` function of the type maps first to second, its `inverse` second to first.
  void SetResponseCurve(int curveType);

  // The value that `to` receives for value x of `from`.
  double MapConnectionValue(Param const* from, Param const* to, double x) const;

protected:
  virtual void OnFirstBeginCapture();
  virtual void OnFirstValueChanged();
  virtual void OnFirstEndCapture();
  virtual void OnSecondBeginCapture();
  virtual void OnSecondValueChanged();
  virtual void OnSecondEndCapture();

private:
  void Propagate(Param* from, Param* to, double lastFromValue);
  void RemoveCommands();

  Param* m_first = nullptr;
  Param* m_second = nullptr;
  Core::ICommand* m_firstValueCommand = nullptr;
  Core::ICommand* m_firstBeginCommand = nullptr;
  Core::ICommand* m_firstEndCommand = nullptr;
  Core::ICommand* m_secondValueCommand = nullptr;
  Core::ICommand* m_secondBeginCommand = nullptr;
  Core::ICommand* m_secondEndCommand = nullptr;
  bool m_enabled = false;
  Math::IFunction* m_curve;    // shared, not owned
  Math::IFunction* m_inverse;  // shared, not owned
  bool m_reverse = false;
  mutable Core::CEventProvider m_reverseChangedEvents;
  bool m_normalized = false;
  bool m_constraint = false;
  int m_depth = 0;
  bool m_diffMode = false;
  double m_lastFirstValue = 0.0;
  double m_lastSecondValue = 0.0;
  mutable Core::CEventProvider m_enabledChangedEvents;
  bool m_paused = false;
  bool m_firstCaptured = false;
  bool m_secondCaptured = false;
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
