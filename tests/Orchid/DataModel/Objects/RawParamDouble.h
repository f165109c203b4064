// A parameter that keeps whatever it is given, as the plug-in's parameter adapters and the
// property wrappers do: what a writer sends it is what it holds, range or not.
#pragma once

#include "Orchid/Core/EventProvider.h"
#include "Orchid/DataModel/Objects/CaptureInterfaces.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"

#include <vector>

namespace DataModelTest {

class CRawParamDouble
    : public virtual Orchid::DataModel::TICaptureObject<double, Orchid::DataModel::Objects::IConstParamInfo>
{
public:
  CRawParamDouble(double min, double max, double value) : m_value(value)
  {
    info.SetMinValue(min);
    info.SetMaxValue(max);
  }

  double GetValue() const override { return m_value; }
  void SetValue(double value) override
  {
    writes.push_back(value);
    m_value = value;
    m_valueChanged.Notify();
  }
  Orchid::Core::IEventProvider* GetValueChangedEvents() const override { return &m_valueChanged; }
  Orchid::Core::IEventProvider* GetBeginCaptureEvents() const override { return &m_begin; }
  Orchid::Core::IEventProvider* GetEndCaptureEvents() const override { return &m_end; }
  bool IsCaptured() const override { return false; }
  void BeginCapture() override {}
  void EndCapture() override {}
  Orchid::DataModel::Objects::IConstParamInfo const* GetInfo() const override { return &info; }
  Orchid::DataModel::Objects::IConstParamInfo const* GetInfo() override { return &info; }

  Orchid::DataModel::Objects::CParamInfo info{Orchid::DataModel::Objects::Real, "Raw"};
  std::vector<double> writes;

private:
  double m_value;
  mutable Orchid::Core::CEventProvider m_valueChanged;
  mutable Orchid::Core::CEventProvider m_begin;
  mutable Orchid::Core::CEventProvider m_end;
};

}  // namespace DataModelTest
