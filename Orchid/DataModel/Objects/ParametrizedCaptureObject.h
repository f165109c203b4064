// Read-only parameters, curves and surfaces computed by a formula with named parameters. Each
// name is bound to a capture object of the matching kind; when a bound object changes, the
// formula receives its new value and the object reports a change. The captures of all bound
// objects are bracketed by one begin and one end.
#pragma once

#include "Orchid/Core/CharString.h"
#include "Orchid/Core/Command.h"
#include "Orchid/DataModel/Objects/CaptureCurve.h"
#include "Orchid/DataModel/Objects/CaptureObjectWrapper.h"
#include "Orchid/DataModel/Objects/CaptureSurface.h"
#include "Orchid/DataModel/Objects/ConstantToCaptureParamAdapter.h"
#include "Orchid/Math/ParametrizedFunction.h"

#include <map>
#include <memory>
#include <string>

namespace Orchid {
namespace DataModel {
namespace Objects {

// I: the formula's result interface; Base: the class that presents it as a capture object;
// Wrapper: the read-only interface with IDisconnect. All calls come from one thread.
template <class I, class Base, class Wrapper>
class TParametrizedCaptureObject : public Base, public virtual Wrapper
{
public:
  typedef TIConstCaptureObject<double, IConstParamInfo> NumberObject;
  typedef TIConstCaptureObject<Math::IFunction const&, IConstCurveInfo> CurveObject;
  typedef TIConstCaptureObject<Math::IBinaryFunction const&, IConstSurfaceInfo> SurfaceObject;

  // Takes the formula over; nothing is bound yet.
  explicit TParametrizedCaptureObject(Math::TIParametrizedFunction<I>* formula)
      : Base(formula->GetFormulaFunction(), false), m_formula(formula)
  {
  }

  ~TParametrizedCaptureObject() override
  {
    Disconnect();
    delete m_formula;
  }

  TParametrizedCaptureObject(TParametrizedCaptureObject const&) = delete;
  TParametrizedCaptureObject& operator=(TParametrizedCaptureObject const&) = delete;

  // Binds the name to the object (replacing an earlier binding of that name); the formula takes
  // the object's current value at once.
  void ConnectParam(char const* name, NumberObject& object) { Bind(m_numbers, name, object); }
  void ConnectCurve(char const* name, CurveObject& object) { Bind(m_curves, name, object); }
  void ConnectSurface(char const* name, SurfaceObject& object) { Bind(m_surfaces, name, object); }

  // Drops every binding and resets the capture count without an event; the formula keeps the
  // values it was last given.
  void Disconnect() override
  {
    m_captureCount = 0;
    m_numbers.clear();
    m_curves.clear();
    m_surfaces.clear();
  }

  int GetCaptureCount() const { return m_captureCount; }

private:
  template <class T>
  class THandler
  {
  public:
    THandler(TParametrizedCaptureObject* owner, char const* name, T* object)
        : m_owner(owner), m_name(name), m_object(object), m_beginCommand(this, &THandler::OnBegin),
          m_endCommand(this, &THandler::OnEnd), m_valueCommand(this, &THandler::OnValue)
    {
      m_object->GetBeginCaptureEvents()->AddListener(&m_beginCommand);
      m_object->GetEndCaptureEvents()->AddListener(&m_endCommand);
      m_object->GetValueChangedEvents()->AddListener(&m_valueCommand);
      OnValue();
    }

    ~THandler()
    {
      m_object->GetBeginCaptureEvents()->RemoveListener(&m_beginCommand);
      m_object->GetEndCaptureEvents()->RemoveListener(&m_endCommand);
      m_object->GetValueChangedEvents()->RemoveListener(&m_valueCommand);
    }

    THandler(THandler const&) = delete;
    THandler& operator=(THandler const&) = delete;

  private:
    void OnValue()
    {
      if (m_owner->m_formula->SetParameter(m_name.CStr(), m_object->GetValue()))
        m_owner->m_valueChangedEvents.Notify();
    }

    void OnBegin()
    {
      if (m_owner->m_captureCount++ == 0)
        m_owner->m_beginCaptureEvents.Notify();
    }

    void OnEnd()
    {
      if (m_owner->m_captureCount-- == 1)
        m_owner->m_endCaptureEvents.Notify();
    }

    TParametrizedCaptureObject* m_owner;
    Core::CCharString m_name;
    T* m_object;
    Core::TCommand<THandler> m_beginCommand;
    Core::TCommand<THandler> m_endCommand;
    Core::TCommand<THandler> m_valueCommand;
  };

  template <class T>
  using THandlers = std::map<std::string, std::unique_ptr<THandler<T>>>;

  template <class T>
  void Bind(THandlers<T>& handlers, char const* name, T& object)
  {
    const std::string key = name ? name : "";
    handlers.erase(key);
    handlers[key].reset(new THandler<T>(this, key.c_str(), &object));
  }

  Math::TIParametrizedFunction<I>* m_formula;  // owned
  THandlers<NumberObject> m_numbers;
  THandlers<CurveObject> m_curves;
  THandlers<SurfaceObject> m_surfaces;
  int m_captureCount = 0;
};

typedef TParametrizedCaptureObject<Math::IConstant, CConstantToCaptureParamAdapter,
                                   TIConstCaptureObjectWrapper<double, IConstParamInfo>>
    CParametrizedCaptureParam;
typedef TParametrizedCaptureObject<Math::IFunction, CConstCaptureCurve,
                                   TIConstCaptureObjectWrapper<Math::IFunction const&, IConstCurveInfo>>
    CParametrizedCaptureCurve;
typedef TParametrizedCaptureObject<Math::IBinaryFunction, CConstCaptureSurface,
                                   TIConstCaptureObjectWrapper<Math::IBinaryFunction const&, IConstSurfaceInfo>>
    CParametrizedCaptureSurface;

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
