/*
 * Manages one byte block that is either owned or borrowed. Release frees it only when owned, and
 * resizing or copying builds the replacement before Release runs, while the old bytes are still
 * readable. When the size does not grow, Assign writes into the block already held, even a
 * borrowed one.
 */
#include "Orchid/CoreUtilities/Buffer.h"

#include <algorithm>
#include <cstring>

namespace Orchid {
namespace Core {

namespace {

// The trailing () zeroes the block, which SetSize and Assign rely on for bytes they do not copy.
unsigned char* NewBlock(int n) { return n < 1 ? nullptr : new unsigned char[static_cast<std::size_t>(n)](); }

}  // namespace

CBuffer::CBuffer(CBuffer const& other) : data(nullptr), owned(true), size(0) { Assign(other.data, other.size); }

CBuffer& CBuffer::operator=(CBuffer const& other)
{
  if (this != &other) {
    unsigned char* block = NewBlock(other.size);
    if (block != nullptr && other.data != nullptr) {
      std::memcpy(block, other.data, static_cast<std::size_t>(other.size));
    }
    Attach(block, other.size > 0 ? other.size : 0, true);
  }
  return *this;
}

CBuffer::~CBuffer() { Release(); }

void CBuffer::Release()
{
  if (owned) {
    delete[] data;
  }
  data = nullptr;
}

int CBuffer::Attach(unsigned char* block, int blockSize, bool blockOwned)
{
  // Attaching the block already held must not free it; only size and ownership change.
  if (block != data) {
    Release();
  }
  data = block;
  size = std::max(blockSize, 0);
  owned = blockOwned;
  return blockSize;
}

void CBuffer::SetSize(int newSize)
{
  newSize = std::max(newSize, 0);
  if (newSize == size) {
    return;
  }
  unsigned char* block = NewBlock(newSize);
  // Growing from 8 to 12 copies 8 bytes and leaves 4 zeros.
  int const kept = std::min(size, newSize);
  if (block != nullptr && data != nullptr && kept > 0) {
    std::memcpy(block, data, static_cast<std::size_t>(kept));
  }
  Release();
  data = block;
  owned = true;
  size = newSize;
}

void CBuffer::Assign(unsigned char const* source, int n)
{
  n = std::max(n, 0);
  if (n > size) {
    unsigned char* block = NewBlock(n);
    if (block != nullptr && source != nullptr) {
      std::memcpy(block, source, static_cast<std::size_t>(n));
    }
    Release();
    data = block;
    owned = true;
    size = n;
    return;
  }
  size = n;
  // The source may overlap the held block, hence memmove.
  if (n > 0 && source != nullptr && data != nullptr) {
    std::memmove(data, source, static_cast<std::size_t>(n));
  }
}

}  // namespace Core
}  // namespace Orchid
