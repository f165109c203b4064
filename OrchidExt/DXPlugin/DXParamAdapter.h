// One plug-in parameter seen from both sides: a capturable plain value for the framework and
// the editor, a normalised media parameter for the host.
#pragma once

#include "Orchid/Containers/Vectors.h"
#include "Orchid/DataModel/Objects/CaptureInterfaces.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"
#include "Orchid/System/MTEventProvider.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace OrchidExt {
namespace DXPlugin {

class CMediaParams;

using Orchid::DataModel::Objects::CParamInfo;
using Orchid::DataModel::Objects::IConstParamInfo;
using IParamCapture = Orchid::DataModel::TICaptureObject<double, IConstParamInfo>;
using IConstParamCapture = Orchid::DataModel::TIConstCaptureObject<double, IConstParamInfo>;
using IParamCaptures = Orchid::Containers::IVector<IParamCapture>;
using IConstParamCaptures = Orchid::Containers::IConstVector<IConstParamCapture>;

// The sub-range and response curve that place a plain value on the host's 0..1 scale (the
// plug-in core's controller setting of the parameter).
class IDXParamMapping
{
public:
  virtual std::int32_t GetCurve() const = 0;
  virtual double GetMin() const = 0;
  virtual double GetMax() const = 0;
  virtual ~IDXParamMapping() = default;
};

// A mapping read through any setting object with GetCurve, GetMin and GetMax; not owned.
template <class TSetting>
class TDXParamMapping : public IDXParamMapping
{
public:
  explicit TDXParamMapping(TSetting const& setting) : m_setting(setting) {}
  std::int32_t GetCurve() const override { return m_setting.GetCurve(); }
  double GetMin() const override { return m_setting.GetMin(); }
  double GetMax() const override { return m_setting.GetMax(); }

private:
  TSetting const& m_setting;
};

class CDXParamAdapter : public virtual IParamCapture
{
public:
  CDXParamAdapter();
  CDXParamAdapter(CDXParamAdapter const&) = delete;
  CDXParamAdapter& operator=(CDXParamAdapter const&) = delete;

  // Description copied, value = its default.
  void Init(std::int32_t index, IConstParamInfo const& description, IDXParamMapping const* mapping);
  void SetMediaParams(CMediaParams* mediaParams) { m_mediaParams = mediaParams; }
  // Not owned; null maps over the description's own range through the identity curve.
  void SetMapping(IDXParamMapping const* mapping) { m_mapping = mapping; }
  // The counter moved after every change of the value (see CDXParamAdapters::GetChangeCount).
  void SetChangeCounter(std::atomic<std::uint32_t>* counter) { m_changes = counter; }
  std::int32_t GetIndex() const { return m_index; }

  // Framework side.
  double GetValue() const override { return m_value.load(std::memory_order_relaxed); }
  // The editor's road: stores, tells the host, notifies when changed.
  void SetValue(double value) override;
  void BeginCapture() override;
  void EndCapture() override;
  bool IsCaptured() const override { return m_capturing.load(std::memory_order_relaxed); }
  Orchid::Core::IEventProvider* GetValueChangedEvents() const override { return &m_valueChanged; }
  Orchid::Core::IEventProvider* GetBeginCaptureEvents() const override { return &m_beginCapture; }
  Orchid::Core::IEventProvider* GetEndCaptureEvents() const override { return &m_endCapture; }
  IConstParamInfo const* GetInfo() const override { return &m_description; }
  IConstParamInfo const* GetInfo() override { return &m_description; }

  // Host side: automation, SetParam and MIDI; never calls back into the media parameters. A
  // value equal, at the host's single precision, to the current value's image changes nothing.
  void SetNormalizedValue(double normalized);
  // DSP outputs: stores into the media parameters without telling the host.
  void SetValueFromFilter(double value);

  double ParamValueToNormalized(double value) const;
  double ParamNormalizedToValue(double normalized) const;

private:
  // After the value was stored.
  void CountChange()
  {
    if (m_changes)
      m_changes->fetch_add(1, std::memory_order_release);
  }

  std::int32_t m_index = 0;
  CMediaParams* m_mediaParams = nullptr;
  std::atomic<std::uint32_t>* m_changes = nullptr;
  CParamInfo m_description;
  IDXParamMapping const* m_mapping = nullptr;
  mutable Orchid::System::CMTEventProvider m_valueChanged;
  mutable Orchid::System::CMTEventProvider m_beginCapture;
  mutable Orchid::System::CMTEventProvider m_endCapture;
  std::atomic<bool> m_capturing{false};
  // Written by the editor and the host, read by the audio thread at block boundaries.
  std::atomic<double> m_value{0.0};
};

// Adapters over a list of descriptions, sized once; media-parameter index = first index + i.
class CDXParamAdapters
{
public:
  CDXParamAdapters(Orchid::Containers::IConstVector<IConstParamInfo> const& descriptions, std::int32_t firstIndex);

  std::int32_t GetCount() const { return static_cast<std::int32_t>(m_items.size()); }
  CDXParamAdapter& Get(std::int32_t i) { return *m_items[static_cast<std::size_t>(i)]; }
  CDXParamAdapter const& Get(std::int32_t i) const { return *m_items[static_cast<std::size_t>(i)]; }
  void SetMediaParams(CMediaParams* mediaParams);
  // Moves, from any thread, after every change of any adapter's value: a reader that finds the
  // same count as before it last read the values knows they are unchanged.
  std::uint32_t GetChangeCount() const { return m_changes->load(std::memory_order_acquire); }

private:
  std::vector<std::unique_ptr<CDXParamAdapter>> m_items;
  std::unique_ptr<std::atomic<std::uint32_t>> m_changes;
};

// The input adapters ("Bypass" first) as the writable captures the editor uses.
class CDXParamsAdapter : public CDXParamAdapters, public virtual Orchid::Containers::IVector<IParamCapture>
{
public:
  explicit CDXParamsAdapter(Orchid::Containers::IConstVector<IConstParamInfo> const& descriptions)
      : CDXParamAdapters(descriptions, 0)
  {
  }
  std::int32_t GetCount() const override { return CDXParamAdapters::GetCount(); }
  IParamCapture const* GetAt(std::int32_t i) const override { return &Get(i); }
  IParamCapture* GetAt(std::int32_t i) override { return &Get(i); }
};

// The output adapters as read-only captures.
class CConstDXParamsAdapter : public CDXParamAdapters,
                              public virtual Orchid::Containers::IConstVector<IConstParamCapture>
{
public:
  CConstDXParamsAdapter(Orchid::Containers::IConstVector<IConstParamInfo> const& descriptions, std::int32_t firstIndex)
      : CDXParamAdapters(descriptions, firstIndex)
  {
  }
  std::int32_t GetCount() const override { return CDXParamAdapters::GetCount(); }
  IConstParamCapture const* GetAt(std::int32_t i) const override { return &Get(i); }
};

}  // namespace DXPlugin
}  // namespace OrchidExt
