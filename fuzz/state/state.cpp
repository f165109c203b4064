// Hands arbitrary bytes to the two-channel filter's IPersistStream::Load, as a host restoring a
// project does. A state the filter takes must save, load into a fresh filter and save again to
// the same bytes; a refused one must leave the filter saving what it saved before.
#include "Edition.h"

#include "com/ComPtr.h"
#include "com/InterfaceIds.h"
#include "com/MemoryStream.h"
#include "com/Persist.h"
#include "dshow/ClassFactory.h"
#include "dshow/HostGraph.h"
#include "dshow/Interfaces.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void Fail(const char* what)
{
  std::fprintf(stderr, "state fuzz: %s\n", what);
  std::abort();
}

TComPtr<IPersistStream> NewFilter()
{
  TComPtr<IBaseFilter> filter;
  if (FAILED(CreateFilterInstance(&DllGetClassObject, HalyardEdition::FilterClassId(), &filter)))
    Fail("no filter");
  TComPtr<IPersistStream> persist = QueryInterfaceOf<IPersistStream>(filter.Get(), IID_IPersistStream);
  if (!persist)
    Fail("a filter that keeps no state");
  return persist;
}

std::vector<BYTE> Save(IPersistStream* persist)
{
  TComPtr<CMemoryStream> stream = TComPtr<CMemoryStream>::Adopt(CMemoryStream::Create());
  if (!stream || FAILED(persist->Save(stream.Get(), TRUE)))
    Fail("a filter does not save its state");
  return stream->Data();
}

HRESULT Load(IPersistStream* persist, const void* data, std::size_t size)
{
  TComPtr<CMemoryStream> stream = TComPtr<CMemoryStream>::Adopt(CMemoryStream::Create(data, size));
  if (!stream)
    Fail("no stream");
  return persist->Load(stream.Get());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  TComPtr<IPersistStream> filter = NewFilter();
  const std::vector<BYTE> before = Save(filter.Get());
  if (FAILED(Load(filter.Get(), data, size))) {
    if (Save(filter.Get()) != before)
      Fail("a refused state changed the filter");
    return 0;
  }
  const std::vector<BYTE> first = Save(filter.Get());
  TComPtr<IPersistStream> fresh = NewFilter();
  if (FAILED(Load(fresh.Get(), first.data(), first.size())))
    Fail("a saved state is refused");
  if (Save(fresh.Get()) != first)
    Fail("a saved state loads into a fresh filter that saves different bytes");
  return 0;
}
