// Small parameter tables and an owner for media-parameter tests: "Bypass", a gain from -10 to 10
// and a switch as inputs, one output meter.
#pragma once

#include "Orchid/Core/Command.h"
#include "OrchidExt/DXPlugin/MediaParams.h"
#include "dshow/Interfaces.h"

#include <cmath>

#include <memory>
#include <vector>

namespace DXPluginTest {

using namespace OrchidExt::DXPlugin;
using Orchid::DataModel::Objects::CParamInfo;

class CCountingListener : public Orchid::Core::ICommand
{
public:
  void Execute() override { ++count; }
  int count = 0;
};

// Keeps its own copy of each description on the heap, so pointers from GetAt stay valid when a
// later Add makes the vector grow. GetAt needs an index from 0 to GetCount() - 1.
class CDescriptions : public Orchid::Containers::IConstVector<IConstParamInfo>
{
public:
  void Add(CParamInfo const& info) { m_items.push_back(std::make_unique<CParamInfo>(info)); }
  std::int32_t GetCount() const override { return static_cast<std::int32_t>(m_items.size()); }
  IConstParamInfo const* GetAt(std::int32_t i) const override { return m_items[static_cast<std::size_t>(i)].get(); }

private:
  std::vector<std::unique_ptr<CParamInfo>> m_items;
};

// Answers nothing: the media parameters forward every QueryInterface to it.
class CNullOuter : public IUnknown
{
public:
  STDMETHOD(QueryInterface)(REFIID, void** ppv) override
  {
    if (ppv)
      *ppv = nullptr;
    return E_NOINTERFACE;
  }
  // Counts nothing: the rig holds this object as a member, so no Release may delete it.
  STDMETHOD_(ULONG, AddRef)() override { return 1; }
  STDMETHOD_(ULONG, Release)() override { return 1; }
};

class CParamsOwner : public IMediaParamsOwner
{
public:
  // The output adapters also get the number of inputs, 3 for the standard table, so the inputs
  // must be filled in beforehand.
  CParamsOwner(CDescriptions const& inputs, CDescriptions const& outputs)
      : inputAdapters(inputs), outputAdapters(outputs, inputs.GetCount())
  {
  }
  CDXParamAdapters& GetInputAdapters() override { return inputAdapters; }
  CDXParamAdapters& GetOutputAdapters() override { return outputAdapters; }
  void RefreshIfIdle() override { ++refreshes; }

  CDXParamsAdapter inputAdapters;
  CConstDXParamsAdapter outputAdapters;
  int refreshes = 0;
};

// The order of adding sets the index the tests use: 1 is the gain, where a normalised 1.0 is 10.
inline CDescriptions StandardInputs()
{
  CDescriptions d;
  d.Add(CParamInfo(0, "Bypass", "", "", 0.0, 1.0, 0.0));
  d.Add(CParamInfo(2, "Gain", "dB", "", -10.0, 10.0, 0.0));
  d.Add(CParamInfo(0, "Switch", "", "", 0.0, 1.0, 1.0));
  return d;
}

inline CDescriptions StandardOutputs()
{
  CDescriptions d;
  d.Add(CParamInfo(2, "Level", "dB", "", -60.0, 0.0, -60.0));
  return d;
}

// Owner, media parameters and adapters wired as the filter wires them.
struct CParamsRig
{
  // Members are built in the order they are declared, so both tables are complete before the owner
  // reads them.
  CParamsRig() : inputs(StandardInputs()), outputs(StandardOutputs()), owner(inputs, outputs)
  {
    CMediaParams::Create(&owner, &outer, &params);
    // Possible only after Create, which needs the owner first and then supplies the pointer the
    // adapters take.
    owner.inputAdapters.SetMediaParams(params);
    owner.outputAdapters.SetMediaParams(params);
  }
  ~CParamsRig()
  {
    // The pointer stays null if Create sets none. This runs before the members are destroyed, so
    // owner and outer still exist.
    if (params)
      params->ReleaseOwn();
  }

  CDescriptions inputs;
  CDescriptions outputs;
  CParamsOwner owner;
  CNullOuter outer;
  CMediaParams* params = nullptr;
};

// Values are normalised, 0 to 1. Fields start zeroed because tests compare segments byte for byte.
inline MP_ENVELOPE_SEGMENT Segment(REFERENCE_TIME start, REFERENCE_TIME end, float from, float to, MP_CURVE_TYPE curve)
{
  MP_ENVELOPE_SEGMENT s{};
  s.rtStart = start;
  s.rtEnd = end;
  s.valStart = from;
  s.valEnd = to;
  s.iCurve = curve;
  s.flags = MPF_ENVLP_STANDARD;
  return s;
}

}  // namespace DXPluginTest
