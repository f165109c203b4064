// What the skin model and its property wrappers do with proxies and over-time objects, reduced
// to the rules these objects rely on: the refresh periods read from a MODEL element, and the
// "paused" switch parameter published next to a proxy.
#pragma once

#include "Orchid/Core/EventProvider.h"
#include "Orchid/DataModel/Objects/CaptureInterfaces.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"
#include "Orchid/System/RefreshTime.h"

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace DataModelTest {

// A MODEL element's attributes: "refresh_time_ms" for every object, "<name>_refresh_time" for
// one; a value that is absent or not a number counts as -1.
struct ModelElementDouble
{
  std::map<std::string, std::string> attributes;

  int ReadInt(std::string const& name) const
  {
    auto found = attributes.find(name);
    if (found == attributes.end())
      return -1;
    char* end = nullptr;
    const long value = std::strtol(found->second.c_str(), &end, 10);
    return end && *end == '\0' && end != found->second.c_str() ? static_cast<int>(value) : -1;
  }

  // The object's own attribute first, else the element's value, else the object keeps its own.
  void Apply(std::vector<std::pair<std::string, Orchid::Core::IRefreshTime*>> const& objects) const
  {
    const int elementValue = ReadInt("refresh_time_ms");
    for (auto const& object : objects) {
      const int own = ReadInt(object.first + "_refresh_time");
      if (own != -1)
        object.second->SetRefreshTime(own);
      else if (elementValue != -1)
        object.second->SetRefreshTime(elementValue);
    }
  }
};

// The switch parameter bound to IsPaused / SetPaused of a proxy, built without the proxy's own
// capture providers: it reports each gesture once, on its own providers.
template <class TBound>
class TPausedParamDouble
    : public virtual Orchid::DataModel::TICaptureObject<double, Orchid::DataModel::Objects::IConstParamInfo>
{
public:
  explicit TPausedParamDouble(TBound& bound) : m_bound(bound) { info.SetMaxValue(1.0); }

  double GetValue() const override { return m_bound.IsPaused() ? 1.0 : 0.0; }
  void SetValue(double value) override
  {
    const bool paused = value >= 0.5;
    if (paused == m_bound.IsPaused())
      return;
    m_bound.SetPaused(paused);
    m_valueChanged.Notify();
  }
  Orchid::Core::IEventProvider* GetValueChangedEvents() const override { return &m_valueChanged; }
  Orchid::Core::IEventProvider* GetBeginCaptureEvents() const override { return &m_begin; }
  Orchid::Core::IEventProvider* GetEndCaptureEvents() const override { return &m_end; }
  bool IsCaptured() const override { return m_captured; }
  void BeginCapture() override
  {
    if (m_captured)
      return;
    m_captured = true;
    m_begin.Notify();
  }
  void EndCapture() override
  {
    if (!m_captured)
      return;
    m_captured = false;
    m_end.Notify();
  }
  Orchid::DataModel::Objects::IConstParamInfo const* GetInfo() const override { return &info; }
  Orchid::DataModel::Objects::IConstParamInfo const* GetInfo() override { return &info; }

  Orchid::DataModel::Objects::CParamInfo info;

private:
  TBound& m_bound;
  bool m_captured = false;
  mutable Orchid::Core::CEventProvider m_valueChanged;
  mutable Orchid::Core::CEventProvider m_begin;
  mutable Orchid::Core::CEventProvider m_end;
};

}  // namespace DataModelTest
