// One block of a media sample as the pins and the processing core pass it: frames, byte offset,
// the sample and whether its buffer still has to be written.
#pragma once

#include "dshow/Interfaces.h"

#include <cstdint>

namespace OrchidExt {
namespace DXPlugin {

struct SampleBlock
{
  enum : std::int32_t
  {
    kUnwritten = 1
  };

  std::int32_t frames = 0;
  std::int32_t offset = 0;  // bytes
  IMediaSample* sample = nullptr;
  std::int32_t flags = 0;
};

// The block's first byte. A block still marked unwritten whose sample does not carry the host's
// flags is cleared first (the whole buffer), so that nothing stale is delivered; the mark is
// dropped. Null without a sample or buffer, or when the offset lies outside the buffer.
// `writable`, when given, gets the bytes from the offset to the end of the buffer (0 with null).
BYTE* GetWritePointer(SampleBlock* block, std::int32_t* writable = nullptr);
// Bytes from the block's offset to the end of the sample's buffer (0 without one).
std::int32_t GetWritableBytes(SampleBlock const& block);

}  // namespace DXPlugin
}  // namespace OrchidExt
