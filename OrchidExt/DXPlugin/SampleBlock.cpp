/*
 * Turns a block's byte offset into a pointer and a byte count within its media sample's buffer,
 * wiping unwritten buffers on the way.
 */
#include "OrchidExt/DXPlugin/SampleBlock.h"

#include "dxmedia/Mfx.h"

#include <cstring>

namespace OrchidExt {
namespace DXPlugin {

BYTE* GetWritePointer(SampleBlock* block, std::int32_t* writable)
{
  if (writable)
    *writable = 0;
  if (!block || !block->sample)
    return nullptr;
  BYTE* buffer = nullptr;
  if (FAILED(block->sample->GetPointer(&buffer)) || !buffer)
    return nullptr;
  const LONG size = block->sample->GetSize();
  // An offset equal to the size passes and yields zero writable bytes; a rejected block keeps its
  // mark.
  if (block->offset < 0 || block->offset > size)
    return nullptr;
  if (block->flags != 0) {
    IHostSampleFlags* flags = nullptr;
    // The interface serves only as a yes/no probe, so its reference is given back at once.
    if (SUCCEEDED(block->sample->QueryInterface(IID_IHostSampleFlags, reinterpret_cast<void**>(&flags))) && flags)
      flags->Release();
    else if (size > 0)
      std::memset(buffer, 0, static_cast<std::size_t>(size));
    block->flags = 0;
  }
  if (writable)
    *writable = size - block->offset;
  return buffer + block->offset;
}

std::int32_t GetWritableBytes(SampleBlock const& block)
{
  if (!block.sample)
    return 0;
  const LONG size = block.sample->GetSize();
  return size > block.offset ? size - block.offset : 0;
}

}  // namespace DXPlugin
}  // namespace OrchidExt
