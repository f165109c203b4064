// One edition loaded as a host loads it and one filter instance in a host graph: a source that
// pushes blocks, the filter, and a sink that copies the output into storage reserved up front
// (so the streaming path can be checked for allocations).
#pragma once

#include "PluginHost.h"
#include "WavFile.h"
#include "dshow/BaseFilter.h"
#include "dshow/BaseInputPin.h"
#include "com/ComPtr.h"
#include "dshow/HostGraph.h"
#include "dshow/Interfaces.h"
#include "dshow/MediaType.h"
#include "dshow/TestGraph.h"
#include "dxmedia/MediaParams.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace validation {

using HalyardHost::ESampleFormat;

struct CEdition
{
  const char* name;
  const char* path;
};

inline void PrintTo(const CEdition& edition, std::ostream* out) { *out << edition.name; }

// Both editions of this build.
const std::vector<CEdition>& Editions();

class CReservedSink;

class CReservedSinkPin : public CBaseInputPin
{
public:
  CReservedSinkPin(CReservedSink* sink, CCritSec* lock, HRESULT* phr);
  HRESULT CheckMediaType(const CMediaType* pmt) override;
  HRESULT GetMediaType(int iPosition, CMediaType* pMediaType) override;
  STDMETHOD(Receive)(IMediaSample* pSample) override;

private:
  CReservedSink* m_sink;
};

// Keeps the bytes of every sample it receives, up to its capacity; never allocates while
// streaming.
class CReservedSink : public CBaseFilter
{
public:
  static CReservedSink* Create(std::size_t capacity);
  int GetPinCount() override { return 1; }
  CBasePin* GetPin(int n) override { return n == 0 ? &m_pin : nullptr; }
  IPin* InputPin() { return &m_pin; }

  const BYTE* Data() const { return m_data.data(); }
  std::size_t Size() const { return m_size; }
  bool Overflowed() const { return m_overflow; }
  void Clear()
  {
    m_size = 0;
    m_overflow = false;
  }

private:
  friend class CReservedSinkPin;
  explicit CReservedSink(std::size_t capacity);
  CCritSec m_lock;
  std::vector<BYTE> m_data;
  std::size_t m_size = 0;
  bool m_overflow = false;
  CReservedSinkPin m_pin;
};

WAVEFORMATEX WaveFormat(ESampleFormat format, int channels, int sampleRate);
int SampleBytes(ESampleFormat format);
const char* FormatText(ESampleFormat format);

// Seeded noise in [-amplitude, amplitude], encoded in the format.
std::vector<BYTE> Noise(std::uint64_t seed, std::size_t samples, ESampleFormat format, double amplitude);
// The samples of encoded data as doubles (8-bit and 16-bit scaled to [-1, 1)).
std::vector<double> Decode(const BYTE* data, std::size_t bytes, ESampleFormat format);

// xorshift64*: the same sequence everywhere.
class CRandom
{
public:
  explicit CRandom(std::uint64_t seed) : m_state(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  std::uint64_t Next();
  double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

private:
  std::uint64_t m_state;
};

// The module, one filter, and the graph around it.
class CHostedFilter
{
public:
  explicit CHostedFilter(const CEdition& edition);
  ~CHostedFilter();
  CHostedFilter(const CHostedFilter&) = delete;
  CHostedFilter& operator=(const CHostedFilter&) = delete;

  bool Created() const { return m_graph != nullptr; }
  HalyardHost::CPluginModule& Module() { return m_module; }
  const std::string& Error() const { return m_error; }
  IBaseFilter* Filter() { return m_graph ? m_graph->Filter() : nullptr; }
  IMediaParams* Params() { return m_params.Get(); }
  DWORD ParamCount() const { return m_paramCount; }

  // Connects source → filter → sink with the format; the connection's answer for the input.
  HRESULT Connect(ESampleFormat format, int channels, int sampleRate, int blockFrames, std::size_t outputCapacity);
  HRESULT ConnectType(const CMediaType& type, LONG bufferBytes, std::size_t outputCapacity);
  HRESULT Start();  // Pause, then Run
  // One block; `start` in frames from the stream start.
  HRESULT Deliver(const BYTE* data, std::size_t bytes, std::int64_t startFrame, bool discontinuity);
  void Stop();
  void Disconnect();

  CReservedSink* Sink() { return m_sink.Get(); }
  CTestFilterGraph* Graph() { return m_graph ? m_graph->Graph() : nullptr; }
  int SampleRate() const { return m_sampleRate; }

  // The state the filter saves; empty on failure.
  std::vector<BYTE> SaveState();
  HRESULT LoadState(const std::vector<BYTE>& bytes);

private:
  HalyardHost::CPluginModule m_module;
  std::string m_error;
  std::unique_ptr<CHostGraph> m_graph;
  TComPtr<IMediaParams> m_params;
  DWORD m_paramCount = 0;
  TComPtr<CReservedSink> m_sink;
  int m_sampleRate = 0;
};

}  // namespace validation
