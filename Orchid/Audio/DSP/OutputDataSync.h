// Rate limiting of output publication: counts processed samples against samples per period.
#pragma once

#include <cstdint>

namespace Orchid {
namespace Audio {
namespace DSP {

class IFilter;

class IOutputDataSync
{
public:
  virtual bool IsDue() const = 0;
  virtual void Restart() = 0;
  // Publications per second.
  virtual void SetRefreshRate(double rate) = 0;
  virtual double GetRefreshRate() const = 0;
  virtual ~IOutputDataSync() = default;
};

class COutputDataSync : public IOutputDataSync
{
public:
  bool IsDue() const override { return m_counter >= m_threshold; }
  void Restart() override { m_counter = 0; }
  void SetRefreshRate(double rate) override;
  double GetRefreshRate() const override { return m_refreshRate; }

  // Makes the next check due at once.
  void SetSampleRate(double sampleRate);
  void AddSamples(std::int32_t n);

private:
  std::int32_t ComputeThreshold() const;

  std::int32_t m_counter = 0;
  std::int32_t m_threshold = 0;
  double m_refreshRate = 0.0;
  double m_sampleRate = 0.0;
};

// The syncs of two filters seen as one; a filter without a sync is skipped.
class COutputDataSyncMux : public IOutputDataSync
{
public:
  COutputDataSyncMux(IFilter* first, IFilter* second) : m_first(first), m_second(second) {}

  bool IsDue() const override;
  void Restart() override;
  void SetRefreshRate(double rate) override;
  double GetRefreshRate() const override;

  void SetFilters(IFilter* first, IFilter* second)
  {
    m_first = first;
    m_second = second;
  }
  // This mux when either filter has a sync, else null.
  IOutputDataSync* GetSync();

private:
  IFilter* m_first;
  IFilter* m_second;
};

}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
