// Audio streams: one channel of 32-bit float samples seen through a pointer and a stride, and
// the vectors of streams that make a block.
#pragma once

#include "Orchid/Containers/Vectors.h"
#include "Orchid/Core/DynamicVector.h"

#include <cstdint>
#include <typeinfo>

namespace Orchid {
namespace Audio {
namespace DSP {

class IAudioStream
{
public:
  // Writable first sample; null for a stream that cannot be written.
  virtual float* GetData() = 0;
  // Read-only first sample; never null.
  virtual float const* GetConstData() const = 0;
  virtual std::int32_t GetLength() const = 0;
  // Floats between consecutive samples; 0 means every sample is the same value.
  virtual std::int32_t GetStride() const = 0;
  virtual ~IAudioStream() = default;
};

// A view on a float buffer: for an interleaved buffer, offset is the channel index, size the
// channel count times the frame count and stride the channel count.
class CAudioStream final : public IAudioStream
{
public:
  CAudioStream() = default;
  CAudioStream(float* buffer, std::int32_t offset, std::int32_t size, std::int32_t stride)
      : m_buffer(buffer), m_offset(offset), m_size(size), m_stride(stride)
  {
  }
  CAudioStream(CAudioStream const&) = delete;
  CAudioStream& operator=(CAudioStream const&) = delete;
  ~CAudioStream() override;

  float* GetData() override { return m_buffer + m_offset; }
  float const* GetConstData() const override { return m_buffer + m_offset; }
  std::int32_t GetLength() const override { return m_stride != 0 ? m_size / m_stride : m_size; }
  std::int32_t GetStride() const override { return m_stride; }

  void Set(float* buffer, std::int32_t offset, std::int32_t size, std::int32_t stride)
  {
    m_buffer = buffer;
    m_offset = offset;
    m_size = size;
    m_stride = stride;
  }
  std::int64_t GetPosition() const { return m_position; }
  void SetPosition(std::int64_t position) { m_position = position; }
  // An owned buffer is freed with array delete on destruction.
  void SetOwnsBuffer(bool owns) { m_ownsBuffer = owns; }

private:
  float* m_buffer = nullptr;
  std::int32_t m_offset = 0;
  std::int32_t m_size = 0;
  std::int32_t m_stride = 1;
  std::int64_t m_position = 0;
  bool m_ownsBuffer = false;
};

// A stream with its own storage, resized through GetSamples().SetSize.
class CDynamicAudioStream : public IAudioStream
{
public:
  CDynamicAudioStream() = default;
  CDynamicAudioStream(CDynamicAudioStream const& other);
  CDynamicAudioStream& operator=(CDynamicAudioStream const& other);

  float* GetData() override { return m_samples.GetData(); }
  float const* GetConstData() const override;
  std::int32_t GetLength() const override { return m_samples.GetCount(); }
  std::int32_t GetStride() const override { return 1; }

  Core::TDynamicVector<float>& GetSamples() { return m_samples; }
  void SetSize(std::int32_t count, bool allowShrink) { m_samples.SetSize(count, allowShrink); }

private:
  Core::TDynamicVector<float> m_samples;
};

// A silent, read-only stream: every index reads the one zero.
class CEmptyStream : public IAudioStream
{
public:
  explicit CEmptyStream(std::int32_t length = 0) : m_length(length) {}

  float* GetData() override { return nullptr; }
  float const* GetConstData() const override { return &m_zero; }
  std::int32_t GetLength() const override { return m_length; }
  std::int32_t GetStride() const override { return 0; }

private:
  float m_zero = 0.0f;
  std::int32_t m_length;
};

// An array of stream records presented as a block's channels; the array is not owned unless
// SetOwned is called.
class CAudioStreams final : public Containers::IVector<IAudioStream>
{
public:
  CAudioStreams(CAudioStream* streams, std::int32_t count) : m_streams(streams), m_count(count) {}
  CAudioStreams(CAudioStreams const&) = delete;
  CAudioStreams& operator=(CAudioStreams const&) = delete;
  ~CAudioStreams() override;

  std::int32_t GetCount() const override { return m_streams != nullptr ? m_count : 0; }
  IAudioStream const* GetAt(std::int32_t index) const override { return m_streams + index; }
  IAudioStream* GetAt(std::int32_t index) override { return m_streams + index; }
  void SetOwned(bool owned) { m_owned = owned; }

  // The records themselves, read without calls through the interfaces.
  std::int32_t Count() const { return m_streams != nullptr ? m_count : 0; }
  CAudioStream const& Stream(std::int32_t index) const { return m_streams[index]; }
  CAudioStream& Stream(std::int32_t index) { return m_streams[index]; }

private:
  CAudioStream* m_streams;
  std::int32_t m_count;
  bool m_owned = false;
};

// A block's streams as the records of a CAudioStreams (what hosts hand over), so that a filter's
// fixed cost per block needs no call through the interfaces; null for any other kind of vector.
// The type is told by the address of its type information alone: where that differs for the
// same class (a vector made in another module), the caller takes its road through the interfaces.
inline CAudioStreams const* AsAudioStreams(Containers::IConstVector<IAudioStream> const* streams)
{
  if (streams == nullptr || &typeid(*streams) != &typeid(CAudioStreams))
    return nullptr;
  return static_cast<CAudioStreams const*>(dynamic_cast<void const*>(streams));
}

inline CAudioStreams* AsAudioStreams(Containers::IVector<IAudioStream>* streams)
{
  if (streams == nullptr || &typeid(*streams) != &typeid(CAudioStreams))
    return nullptr;
  return static_cast<CAudioStreams*>(dynamic_cast<void*>(streams));
}

// One stream presented as a one-channel block; every index gives that stream.
class CAudioStreamToStreams : public Containers::IVector<IAudioStream>
{
public:
  explicit CAudioStreamToStreams(IAudioStream* stream) : m_stream(stream) {}
  CAudioStreamToStreams(CAudioStreamToStreams const&) = delete;
  CAudioStreamToStreams& operator=(CAudioStreamToStreams const&) = delete;
  ~CAudioStreamToStreams() override;

  std::int32_t GetCount() const override { return m_stream != nullptr ? 1 : 0; }
  IAudioStream const* GetAt(std::int32_t) const override { return m_stream; }
  IAudioStream* GetAt(std::int32_t) override { return m_stream; }
  void SetOwned(bool owned) { m_owned = owned; }

private:
  IAudioStream* m_stream;
  bool m_owned = false;
};

// Silence on any number of channels: every channel is the same embedded empty stream.
class CEmptyStreams : public Containers::IVector<IAudioStream>
{
public:
  CEmptyStreams(std::int32_t channelCount, std::int32_t length) : m_count(channelCount), m_stream(length) {}

  std::int32_t GetCount() const override { return m_count; }
  IAudioStream const* GetAt(std::int32_t) const override { return &m_stream; }
  IAudioStream* GetAt(std::int32_t) override { return &m_stream; }

private:
  std::int32_t m_count;
  CEmptyStream m_stream;
};

}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
