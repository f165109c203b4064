/*
 * Runs one plug-in filter in a small test graph: a source filter feeds its input pin and a
 * caller's sink takes its output. The constructor puts the filter in the graph and looks up both
 * pins, and the connect methods then add a neighbour on either side. Data enters through the
 * source, so ConnectInput has to come before any delivery. Start and Stop act on the whole graph,
 * and Disconnect undoes the connections in reverse.
 */
#include "dshow/HostGraph.h"

HRESULT CreateFilterInstance(DllGetClassObjectFunction getClassObject, REFCLSID id, TComPtr<IBaseFilter>* filter)
{
  // Cleared first, so the caller holds no stale filter on any failure path.
  filter->Reset();
  if (!getClassObject)
    return E_POINTER;
  TComPtr<IClassFactory> factory;
  HRESULT hr = getClassObject(id, IID_IClassFactory, factory.ReceiveVoid());
  if (FAILED(hr) || !factory)
    return FAILED(hr) ? hr : E_FAIL;
  hr = factory->CreateInstance(nullptr, IID_IBaseFilter, filter->ReceiveVoid());
  // A success code with no object counts as a failure, so success here always means a usable
  // filter.
  if (SUCCEEDED(hr) && !*filter)
    hr = E_FAIL;
  if (FAILED(hr))
    filter->Reset();
  return hr;
}

CHostGraph::CHostGraph(TComPtr<IBaseFilter> filter)
    : m_filter(std::move(filter)), m_graph(TComPtr<CTestFilterGraph>::Adopt(CTestFilterGraph::Create()))
{
  if (!m_filter || !m_graph)
    return;
  m_graph->AddFilter(m_filter.Get(), u"Plug-in");
  // The lookup results are not tested here; ConnectInput and ConnectOutput refuse to work while
  // their pin is empty.
  m_filter->FindPin(u"Input", m_input.Receive());
  m_filter->FindPin(u"Output", m_output.Receive());
}

CHostGraph::~CHostGraph()
{
  Disconnect();
  // The pins belong to the filter: they go before it leaves the graph.
  m_input.Reset();
  m_output.Reset();
  if (m_graph && m_filter)
    m_graph->RemoveFilter(m_filter.Get());
}

HRESULT CHostGraph::ConnectInput(CMediaType const& type, LONG bufferBytes, bool callerBuffers)
{
  if (!m_graph || !m_input)
    return E_FAIL;
  // A repeated call replaces the earlier source, which leaves the stopped graph before its last
  // reference here is dropped.
  if (m_source) {
    m_graph->Stop();
    m_graph->RemoveFilter(m_source.Get());
  }
  m_source = TComPtr<CTestSourceFilter>::Adopt(CTestSourceFilter::Create(type, bufferBytes, 4));
  if (!m_source)
    return E_OUTOFMEMORY;
  if (callerBuffers)
    m_source->UseCallerBuffers();
  m_graph->AddFilter(m_source.Get(), u"Source");
  return m_graph->ConnectDirect(m_source->OutputPin(), m_input.Get(), &type);
}

HRESULT CHostGraph::ConnectOutput(IBaseFilter* sink, IPin* sinkInput)
{
  if (!m_graph || !m_output || !sink || !sinkInput)
    return E_FAIL;
  if (m_sink)
    m_graph->RemoveFilter(m_sink.Get());
  m_sink = TComPtr<IBaseFilter>::Share(sink);
  m_graph->AddFilter(sink, u"Sink");
  return m_graph->ConnectDirect(m_output.Get(), sinkInput, nullptr);
}

HRESULT CHostGraph::Start()
{
  if (!m_graph)
    return E_FAIL;
  const HRESULT hr = m_graph->Pause();
  // Any success code from Pause, S_FALSE included, goes on to Run.
  return FAILED(hr) ? hr : m_graph->Run(0);
}

HRESULT CHostGraph::Deliver(void const* data, LONG bytes, REFERENCE_TIME start, bool discontinuity)
{
  return m_source ? m_source->Deliver(data, bytes, &start, nullptr, discontinuity) : E_FAIL;
}

HRESULT CHostGraph::DeliverBuffer(void* data, LONG bytes, REFERENCE_TIME start, bool discontinuity, bool* kept)
{
  // Set before the source is tested, so the flag is defined even when E_FAIL comes back.
  if (kept)
    *kept = false;
  return m_source ? m_source->DeliverBuffer(data, bytes, &start, discontinuity, kept) : E_FAIL;
}

HRESULT CHostGraph::EndOfStream() { return m_source ? m_source->DeliverEndOfStream() : E_FAIL; }

void CHostGraph::Stop()
{
  if (m_graph)
    m_graph->Stop();
}

void CHostGraph::Disconnect()
{
  if (!m_graph)
    return;
  // Streaming ends before the pins part, and the filters leave the graph only once they are
  // unconnected.
  m_graph->Stop();
  m_graph->DisconnectAll();
  if (m_source) {
    m_graph->RemoveFilter(m_source.Get());
    m_source.Reset();
  }
  if (m_sink) {
    m_graph->RemoveFilter(m_sink.Get());
    m_sink.Reset();
  }
}
