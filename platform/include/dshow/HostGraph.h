// A filter as a host runs it: made by its module's class factory, then placed in a graph of its
// own between a source that pushes buffers of one media type and a sink. The command-line host,
// the validation harness and the fuzz targets make, connect and take apart their filters through
// this one helper.
#pragma once

#include "com/ComPtr.h"
#include "dshow/Interfaces.h"
#include "dshow/MediaType.h"
#include "dshow/TestGraph.h"

// A module's class-object entry point.
using DllGetClassObjectFunction = HRESULT (*)(REFCLSID, REFIID, void**);

// A new instance of filter class `id` from the module's class factory; the factory's answer
// (CLASS_E_CLASSNOTAVAILABLE when the module does not serve that class).
HRESULT CreateFilterInstance(DllGetClassObjectFunction getClassObject, REFCLSID id, TComPtr<IBaseFilter>* filter);

class CHostGraph
{
public:
  // Adds the filter to a new graph and finds its "Input" and "Output" pins.
  explicit CHostGraph(TComPtr<IBaseFilter> filter);
  // Stops, disconnects and takes every filter out of the graph.
  ~CHostGraph();
  CHostGraph(CHostGraph const&) = delete;
  CHostGraph& operator=(CHostGraph const&) = delete;

  IBaseFilter* Filter() const { return m_filter.Get(); }
  IPin* FilterInput() const { return m_input.Get(); }
  IPin* FilterOutput() const { return m_output.Get(); }
  CTestFilterGraph* Graph() const { return m_graph.Get(); }
  CTestSourceFilter* Source() const { return m_source.Get(); }

  // A new source offering `type` in buffers of `bufferBytes` (four of them), connected to the
  // filter's input: the filter's answer to the type. With `callerBuffers` the source's samples
  // can be the caller's memory (DeliverBuffer).
  HRESULT ConnectInput(CMediaType const& type, LONG bufferBytes, bool callerBuffers = false);
  // The filter's output into `sinkInput`, the input pin of `sink`, which joins the graph.
  HRESULT ConnectOutput(IBaseFilter* sink, IPin* sinkInput);
  // Pause, then Run.
  HRESULT Start();
  // One buffer from the source, starting at `start` (100 ns units).
  HRESULT Deliver(void const* data, LONG bytes, REFERENCE_TIME start, bool discontinuity);
  // The same with the memory itself as the buffer (CTestSourceFilter::DeliverBuffer): the filter
  // may write into it, and `kept` tells that it still holds it afterwards.
  HRESULT DeliverBuffer(void* data, LONG bytes, REFERENCE_TIME start, bool discontinuity, bool* kept);
  HRESULT EndOfStream();
  void Stop();
  // Stops and takes the source and the sink out, so that the filter can be connected again.
  void Disconnect();

private:
  TComPtr<IBaseFilter> m_filter;
  TComPtr<CTestFilterGraph> m_graph;
  TComPtr<IPin> m_input;
  TComPtr<IPin> m_output;
  TComPtr<CTestSourceFilter> m_source;
  TComPtr<IBaseFilter> m_sink;
};
