// How a widget maps a parameter value to a position on its travel (0 at the start, 1 at the
// end) and back: zoom window, discrete positions, reverse, response curve and range mapping.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/DataModel/Objects/LinkInterfaces.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"
#include "Orchid/Math/IFunction.h"

#include <cstdint>

namespace Orchid {
namespace DataModel {
namespace Controls {

using DataModel::IReverse;

class IParamViewerConfig : public virtual IReverse
{
public:
  // Never null.
  virtual Objects::IConstParamInfo const* GetParamInfo() const = 0;
  // Forward bends a position towards the value, inverse the way back. Shared functions, not
  // owned; null stands for the identity. Always notifies.
  virtual void SetResponseFunctions(Math::IFunction const* forward, Math::IFunction const* inverse) = 0;
  // An index of the response-curve table (Math::EParamValueCurve); unknown ones are linear.
  virtual void SetResponseCurve(int index) = 0;
  virtual void SetLogScale(bool logScale) = 0;
  virtual void SetUseParameterCurve(bool use) = 0;
  // The visible window is 1/zoom of the range; a zoom below 1 (or not a number) becomes 1.
  virtual void SetZoom(double zoom) = 0;
  virtual double GetZoom() const = 0;
  // 0 puts the window at the start of the range, 1 at its end; not clamped.
  virtual void SetOffset(double offset) = 0;
  virtual double GetOffset() const = 0;
  // True: the positions count spans the whole range; false: it spans the visible window.
  virtual void SetZoomPositions(bool zoomPositions) = 0;
  virtual bool GetZoomPositions() const = 0;
  virtual void SetPositionsCount(int count) = 0;
  // The effective count; negative means continuous.
  virtual int GetPositionsCount() const = 0;
  virtual double GetVisiblePositions() const = 0;
  virtual void ResetPositionsCount() = 0;
  virtual double GetDefaultPosition(bool clamp) const = 0;
  virtual double GetLowEndPosition(bool clamp) const = 0;
  virtual double GetHighEndPosition(bool clamp) const = 0;
  virtual double ValueToPosition(double value, bool clamp) const = 0;
  virtual double PositionToValue(double position) const = 0;
  // Fired after every change of the configuration.
  virtual Core::IEventProvider* GetChangedEvents() const = 0;
  virtual Core::IEventProvider* GetZoomChangedEvents() const = 0;
  virtual Core::IEventProvider* GetOffsetChangedEvents() const = 0;
  // Fired after the configuration followed another description.
  virtual Core::IEventProvider* GetParamInfoChangedEvents() const = 0;
};

// Follows one parameter description (not owned; it must outlive the configuration) and
// re-derives its cached range whenever the description changes.
class CParamViewerConfig : public virtual IParamViewerConfig, public virtual IReverse
{
public:
  explicit CParamViewerConfig(Objects::IConstParamInfo const& info);
  CParamViewerConfig(CParamViewerConfig const&) = delete;
  CParamViewerConfig& operator=(CParamViewerConfig const&) = delete;
  ~CParamViewerConfig() override;

  // Stores the count without notifying: discrete kinds cap it at their natural count, 0
  // becomes 1 and every negative count -1.
  virtual void SetPositionsCountSilently(int count);

  // Follows another description: refreshes, then fires the param-info-changed events.
  void Connect(Objects::IConstParamInfo const& info);
  void RefreshFromParamInfo();

  // The count that the description's kind implies: 2 for the two-state kinds, max - min + 1
  // for integers, -1 (continuous) otherwise.
  int GetNaturalPositionsCount() const;
  int GetStoredPositionsCount() const { return m_positionsCount; }
  bool IsLogScale() const { return m_logScale; }
  bool GetUseParameterCurve() const { return m_useParameterCurve; }
  Math::IFunction const* GetForwardResponse() const { return m_forward; }
  Math::IFunction const* GetInverseResponse() const { return m_inverse; }

  // IReverse
  void SetReverse(bool reverse) override;
  bool IsReverse() const override { return m_reverse; }
  Core::IEventProvider* GetReverseChangedEvents() const override { return &m_reverseChangedEvents; }

  // IParamViewerConfig
  Objects::IConstParamInfo const* GetParamInfo() const override { return m_info; }
  void SetResponseFunctions(Math::IFunction const* forward, Math::IFunction const* inverse) override;
  void SetResponseCurve(int index) override;
  void SetLogScale(bool logScale) override;
  void SetUseParameterCurve(bool use) override;
  void SetZoom(double zoom) override;
  double GetZoom() const override { return m_zoom; }
  void SetOffset(double offset) override;
  double GetOffset() const override { return m_offset; }
  void SetZoomPositions(bool zoomPositions) override;
  bool GetZoomPositions() const override { return m_zoomPositions; }
  void SetPositionsCount(int count) override;
  int GetPositionsCount() const override;
  double GetVisiblePositions() const override;
  void ResetPositionsCount() override;
  double GetDefaultPosition(bool clamp) const override;
  double GetLowEndPosition(bool clamp) const override;
  double GetHighEndPosition(bool clamp) const override;
  double ValueToPosition(double value, bool clamp) const override;
  double PositionToValue(double position) const override;
  Core::IEventProvider* GetChangedEvents() const override { return &m_changedEvents; }
  Core::IEventProvider* GetZoomChangedEvents() const override { return &m_zoomChangedEvents; }
  Core::IEventProvider* GetOffsetChangedEvents() const override { return &m_offsetChangedEvents; }
  Core::IEventProvider* GetParamInfoChangedEvents() const override { return &m_paramInfoChangedEvents; }

protected:
  void NotifyChanged() { m_changedEvents.Notify(); }

private:
  double ToNormalized(double value) const;
  double FromNormalized(double normalized) const;
  double SnapToType(double value) const;

  std::int32_t m_positionsCount;
  bool m_reverse;
  bool m_logScale;
  Objects::IConstParamInfo const* m_info;
  mutable Core::CEventProvider m_reverseChangedEvents;
  mutable Core::CEventProvider m_zoomChangedEvents;
  mutable Core::CEventProvider m_offsetChangedEvents;
  mutable Core::CEventProvider m_changedEvents;
  mutable Core::CEventProvider m_paramInfoChangedEvents;
  Math::IFunction const* m_forward;  // position towards value
  Math::IFunction const* m_inverse;  // value towards position
  double m_zoom;
  double m_offset;
  double m_min;
  double m_max;
  double m_inverseSpan;      // 1 / (max - min), 0 for an empty range
  double m_inverseLogRatio;  // 1 / ln(max / min), 0 when that is not defined
  double m_ratio;            // max / min, 0 while min is 0
  double m_zoomShift;        // (zoom - 1) * offset
  double m_inverseZoom;
  Core::TCommand<CParamViewerConfig> m_refreshCommand;
  bool m_zoomPositions;
  bool m_useParameterCurve;
};

}  // namespace Controls
}  // namespace DataModel
}  // namespace Orchid
