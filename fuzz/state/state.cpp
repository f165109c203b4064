// Hands arbitrary bytes to the two-channel filter's IPersistStream::Load, as a host restoring a
// project does. A state the filter takes must save, load into a fresh filter and save again to
// the same bytes; a refused one must leave the filter saving what it saved before.
#include "Edition.h"

#include "com/InterfaceIds.h"
#include "com/MemoryStream.h"
#include "com/Persist.h"
#include "dshow/ClassFactory.h"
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

IPersistStream* NewFilter()
{
  IClassFactory* factory = nullptr;
  if (FAILED(DllGetClassObject(HalyardEdition::FilterClassId(), IID_IClassFactory, reinterpret_cast<void**>(&factory))))
    Fail("no class factory");
  IPersistStream* persist = nullptr;
  const HRESULT hr = factory->CreateInstance(nullptr, IID_IPersistStream, reinterpret_cast<void**>(&persist));
  factory->Release();
  if (FAILED(hr) || persist == nullptr)
    Fail("no filter");
  return persist;
}

std::vector<BYTE> Save(IPersistStream* persist)
{
  CMemoryStream* stream = CMemoryStream::Create();
  if (stream == nullptr || FAILED(persist->Save(stream, TRUE)))
    Fail("a filter does not save its state");
  std::vector<BYTE> bytes = stream->Data();
  stream->Release();
  return bytes;
}

HRESULT Load(IPersistStream* persist, const void* data, std::size_t size)
{
  CMemoryStream* stream = CMemoryStream::Create(data, size);
  if (stream == nullptr)
    Fail("no stream");
  const HRESULT hr = persist->Load(stream);
  stream->Release();
  return hr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  IPersistStream* filter = NewFilter();
  const std::vector<BYTE> before = Save(filter);
  if (FAILED(Load(filter, data, size))) {
    if (Save(filter) != before)
      Fail("a refused state changed the filter");
  } else {
    const std::vector<BYTE> first = Save(filter);
    IPersistStream* fresh = NewFilter();
    if (FAILED(Load(fresh, first.data(), first.size())))
      Fail("a saved state is refused");
    if (Save(fresh) != first)
      Fail("a saved state loads into a fresh filter that saves different bytes");
    fresh->Release();
  }
  filter->Release();
  return 0;
}
