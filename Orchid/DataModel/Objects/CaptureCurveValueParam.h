// Parameters whose value is read off a curve at another parameter's value, or off a surface at
// two parameters' values. Nothing is stored: every read evaluates again. The parameter is
// captured while at least one of its sources is.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/DataModel/Objects/CaptureObjectWrapper.h"
#include "Orchid/DataModel/Objects/CurveInfo.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"
#include "Orchid/DataModel/Objects/SurfaceInfo.h"
#include "Orchid/Math/IBinaryFunction.h"
#include "Orchid/Math/IFunction.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

// Read-only side of a capture object: the value, its description and its events can be observed,
// but nothing here can write to the source or begin a capture on it.
typedef TIConstCaptureObject<double, IConstParamInfo> IConstCaptureParamSource;

// The description is a copy of the curve's y axis, kept up to date.
class CCaptureCurveValueParam : public virtual TIConstCaptureObjectWrapper<double, IConstParamInfo>
{
public:
  // The value is the function itself, by reference. TConstCaptureFunction destroys its old
  // function when a new one is stored, so do not keep that reference across a change.
  typedef TIConstCaptureObject<Math::IFunction const&, IConstCurveInfo> Curve;

  CCaptureCurveValueParam(Curve* curve, IConstCaptureParamSource* x);
  ~CCaptureCurveValueParam() override;
  // A member-wise copy would hold the same four capture command pointers as the original.
  CCaptureCurveValueParam(CCaptureCurveValueParam const&) = delete;
  CCaptureCurveValueParam& operator=(CCaptureCurveValueParam const&) = delete;

  // Null allowed. Nothing fires.
  void SetCurve(Curve* curve);
  // As the swap is silent, a listener that remembers the last value keeps it until a later event;
  // calling GetValue evaluates with the new source.
  void SetX(IConstCaptureParamSource* x);
  void Disconnect() override;

  Core::IEventProvider* GetValueChangedEvents() const override { return &m_valueChangedEvents; }
  // The curve at x; the description's default while either is missing.
  double GetValue() const override;
  Core::IEventProvider* GetBeginCaptureEvents() const override { return &m_beginCaptureEvents; }
  Core::IEventProvider* GetEndCaptureEvents() const override { return &m_endCaptureEvents; }
  // With both sources captured, the end of x's gesture alone leaves this true; it turns false only
  // once the curve's flag is cleared too.
  bool IsCaptured() const override { return m_xCaptured || m_curveCaptured; }
  // Callers get the address of a member, so it stays the same when the curve is replaced, though
  // the contents may change.
  IConstParamInfo const* GetInfo() const override { return &m_info; }
  IConstParamInfo const* GetInfo() override { return &m_info; }

private:
  // Neither evaluates nor compares: on a curve flat at 5 a call still fires, and listeners then
  // read 5 again.
  void OnValueChanged() { m_valueChangedEvents.Notify(); }
  void OnDescriptionChanged();
  void OnXBeginCapture() { BeginSource(m_xCaptured); }
  void OnXEndCapture() { EndSource(m_xCaptured); }
  void OnCurveBeginCapture() { BeginSource(m_curveCaptured); }
  void OnCurveEndCapture() { EndSource(m_curveCaptured); }
  // The flag, passed by reference, tells which source began, so one routine serves both.
  void BeginSource(bool& flag);
  void EndSource(bool& flag);

  // Mutable because the const getters hand out non-const pointers to the providers.
  mutable Core::CEventProvider m_valueChangedEvents;
  mutable Core::CEventProvider m_beginCaptureEvents;
  mutable Core::CEventProvider m_endCaptureEvents;
  Curve* m_curve = nullptr;
  IConstCaptureParamSource* m_x = nullptr;
  CParamInfo m_info;
  // One flag per source keeps overlapping gestures apart. A flag does not count, so repeated
  // begins of one source need only one end.
  bool m_xCaptured = false;
  bool m_curveCaptured = false;
  Core::TCommand<CCaptureCurveValueParam> m_valueCommand;
  Core::TCommand<CCaptureCurveValueParam> m_descriptionCommand;
  // The handlers take no argument and cannot tell who fired, so each source needs its own begin
  // and end command: two sources, four commands.
  Core::ICommand* m_xBeginCommand = nullptr;
  Core::ICommand* m_xEndCommand = nullptr;
  Core::ICommand* m_curveBeginCommand = nullptr;
  Core::ICommand* m_curveEndCommand = nullptr;
};

// The description is a copy of the surface's z axis, kept up to date.
class CCaptureSurfaceValueParam : public virtual TIConstCaptureObjectWrapper<double, IConstParamInfo>
{
public:
  typedef TIConstCaptureObject<Math::IBinaryFunction const&, IConstSurfaceInfo> Surface;

  // x and y share a type, so the compiler accepts them swapped; the surface would then be read at
  // (y, x).
  CCaptureSurfaceValueParam(Surface* surface, IConstCaptureParamSource* x, IConstCaptureParamSource* y);
  ~CCaptureSurfaceValueParam() override;
  CCaptureSurfaceValueParam(CCaptureSurfaceValueParam const&) = delete;
  CCaptureSurfaceValueParam& operator=(CCaptureSurfaceValueParam const&) = delete;

  void SetSurface(Surface* surface);
  void SetX(IConstCaptureParamSource* x);
  void SetY(IConstCaptureParamSource* y);
  void Disconnect() override;

  Core::IEventProvider* GetValueChangedEvents() const override { return &m_valueChangedEvents; }
  // The surface at (x, y); the description's default while any of them is missing.
  double GetValue() const override;
  Core::IEventProvider* GetBeginCaptureEvents() const override { return &m_beginCaptureEvents; }
  Core::IEventProvider* GetEndCaptureEvents() const override { return &m_endCaptureEvents; }
  // If the surface and y are captured and y ends, this stays true until the surface ends as well.
  bool IsCaptured() const override { return m_surfaceCaptured || m_xCaptured || m_yCaptured; }
  IConstParamInfo const* GetInfo() const override { return &m_info; }
  IConstParamInfo const* GetInfo() override { return &m_info; }

private:
  void OnValueChanged() { m_valueChangedEvents.Notify(); }
  void OnDescriptionChanged();
  void OnSurfaceBeginCapture() { BeginSource(m_surfaceCaptured); }
  void OnSurfaceEndCapture() { EndSource(m_surfaceCaptured); }
  void OnXBeginCapture() { BeginSource(m_xCaptured); }
  void OnXEndCapture() { EndSource(m_xCaptured); }
  void OnYBeginCapture() { BeginSource(m_yCaptured); }
  void OnYEndCapture() { EndSource(m_yCaptured); }
  void BeginSource(bool& flag);
  void EndSource(bool& flag);
  // Shared by x and y, whose sources have the same type. The slot, both command pointers and both
  // handlers must belong to one axis: passing m_x with OnYBeginCapture would make x's gestures set
  // y's flag.
  void SetParamSource(IConstCaptureParamSource*& slot, IConstCaptureParamSource* source, Core::ICommand*& begin,
                      Core::ICommand*& end, void (CCaptureSurfaceValueParam::*onBegin)(),
                      void (CCaptureSurfaceValueParam::*onEnd)());

  mutable Core::CEventProvider m_valueChangedEvents;
  mutable Core::CEventProvider m_beginCaptureEvents;
  mutable Core::CEventProvider m_endCaptureEvents;
  Surface* m_surface = nullptr;
  IConstCaptureParamSource* m_x = nullptr;
  IConstCaptureParamSource* m_y = nullptr;
  CParamInfo m_info;
  // These flags are what IsCaptured reads; it does not ask the sources themselves.
  bool m_surfaceCaptured = false;
  bool m_xCaptured = false;
  bool m_yCaptured = false;
  Core::TCommand<CCaptureSurfaceValueParam> m_valueCommand;
  Core::TCommand<CCaptureSurfaceValueParam> m_descriptionCommand;
  // Three sources with a begin and an end each make six commands, all null until assigned.
  Core::ICommand* m_surfaceBeginCommand = nullptr;
  Core::ICommand* m_surfaceEndCommand = nullptr;
  Core::ICommand* m_xBeginCommand = nullptr;
  Core::ICommand* m_xEndCommand = nullptr;
  Core::ICommand* m_yBeginCommand = nullptr;
  Core::ICommand* m_yEndCommand = nullptr;
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
