// Read-only binding of a widget to a parameter: the parameter's value as a widget position in
// [0, 1], kept current when the value or the mapping changes.
#pragma once

#include "Orchid/Core/Capture.h"
#include "Orchid/Core/Command.h"
#include "Orchid/Core/Connect.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/Core/Update.h"
#include "Orchid/DataModel/Controls/ParamViewerConfig.h"
#include "Orchid/DataModel/Objects/CaptureInterfaces.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"

namespace Orchid {
namespace DataModel {
namespace Controls {

typedef TIConstCaptureObject<double, Objects::IConstParamInfo> IConstCaptureParamObject;
typedef TICaptureObject<double, Objects::IConstParamInfo> ICaptureParamObject;

class IParamViewer : public virtual Core::IConstCapture, public virtual IParamViewerConfig, public virtual IReverse
{
public:
  virtual IConstCaptureParamObject* GetParam() const = 0;
  // Always in [0, 1].
  virtual double GetPosition() const = 0;
  // Where the value lies on the view without the clamp: below 0 or above 1 while the value lies
  // beyond the visible window (a zoomed or offset view).
  virtual double GetUnclampedPosition() const = 0;
  // -1 while the value lies below the view's start, 1 beyond its end, else 0.
  virtual int GetBeyondView() const = 0;
  // Whether the bound parameter is inside a gesture, whoever opened it.
  virtual Core::IConstCapture const* GetParamCapture() const = 0;
  virtual Core::IEventProvider* GetPositionChangedEvents() const = 0;
  // Fired when GetBeyondView changes.
  virtual Core::IEventProvider* GetBeyondViewChangedEvents() const = 0;
};

// The position follows the parameter's value and the configuration: both changes end in one
// position-changed event, fired only when the clamped position moves; a value that goes beyond
// an edge of the view or comes back fires the beyond-view event. The parameter is not owned and
// must outlive the viewer.
class CBaseParamViewer : public CParamViewerConfig,
                         public virtual IParamViewer,
                         public virtual Core::IConstCapture,
                         public virtual IParamViewerConfig,
                         public virtual IReverse,
                         public virtual Core::IUpdate
{
public:
  explicit CBaseParamViewer(IConstCaptureParamObject& param);
  CBaseParamViewer(CBaseParamViewer const&) = delete;
  CBaseParamViewer& operator=(CBaseParamViewer const&) = delete;
  ~CBaseParamViewer() override;

  // IConstCapture: this viewer's own gesture (only a control opens one).
  Core::IEventProvider* GetBeginCaptureEvents() const override { return &m_beginCaptureEvents; }
  Core::IEventProvider* GetEndCaptureEvents() const override { return &m_endCaptureEvents; }
  bool IsCaptured() const override { return m_captured; }

  // IParamViewer
  IConstCaptureParamObject* GetParam() const override { return m_param; }
  double GetPosition() const override { return m_position; }
  double GetUnclampedPosition() const override;
  int GetBeyondView() const override { return m_side; }
  Core::IConstCapture const* GetParamCapture() const override { return &m_paramCapture; }
  Core::IEventProvider* GetPositionChangedEvents() const override { return &m_positionChangedEvents; }
  Core::IEventProvider* GetBeyondViewChangedEvents() const override { return &m_beyondViewChangedEvents; }

  // IUpdate: recomputes the position from the parameter's value.
  void Update() override;

protected:
  // Moves the listeners to `param` and follows its description.
  void ConnectParam(IConstCaptureParamObject& param);

  mutable Core::CEventProvider m_beginCaptureEvents;
  mutable Core::CEventProvider m_endCaptureEvents;
  bool m_captured;
  Core::CCapture m_paramCapture;  // mirrors the parameter's own capture

private:
  void OnConfigurationChanged() { Update(); }

  double m_position;
  int m_side;  // -1 below the view, 0 inside it, 1 above it
  IConstCaptureParamObject* m_param;
  mutable Core::CEventProvider m_positionChangedEvents;
  mutable Core::CEventProvider m_beyondViewChangedEvents;
  Core::TCommand<Core::IUpdate> m_valueListener;
  Core::TCommand<Core::CCapture> m_captureBeginListener;
  Core::TCommand<Core::CCapture> m_captureEndListener;
  Core::TCommand<CBaseParamViewer> m_configurationListener;
};

class CParamViewer : public CBaseParamViewer, public virtual Core::TIConnect<IConstCaptureParamObject>
{
public:
  explicit CParamViewer(IConstCaptureParamObject& param) : CBaseParamViewer(param) {}

  // Follows another description without changing the parameter.
  using CParamViewerConfig::Connect;
  // Null is ignored: a viewer is always bound.
  void Connect(IConstCaptureParamObject* param) override
  {
    if (param)
      ConnectParam(*param);
  }
};

}  // namespace Controls
}  // namespace DataModel
}  // namespace Orchid
