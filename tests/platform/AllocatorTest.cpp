/*
 * Exercises the sample allocator from property negotiation to final release, then the media types
 * that describe sample data. The allocator tests follow a fixed order: SetProperties, Commit,
 * GetBuffer, release of the samples, and Decommit. An outstanding sample holds a reference on its
 * allocator, so a final count of zero also shows that no sample was left out. The media type tests
 * turn on who owns the format block: copies have their own, and the caller frees what it was
 * given.
 */
#include "dshow/MediaType.h"
#include "dshow/MemAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

ALLOCATOR_PROPERTIES Props(LONG count, LONG size, LONG align = 1, LONG prefix = 0)
{
  ALLOCATOR_PROPERTIES p;
  p.cBuffers = count;
  p.cbBuffer = size;
  p.cbAlign = align;
  p.cbPrefix = prefix;
  return p;
}

class AllocatorTest : public ::testing::Test
{
protected:
  void SetUp() override { ASSERT_EQ(CMemAllocator::CreateInstance(&m_allocator), S_OK); }
  void TearDown() override
  {
    // The pointer is null when creation failed or when a test has already given up its reference.
    if (m_allocator) {
      EXPECT_EQ(m_allocator->Release(), 0u);
    }
  }
  IMemAllocator* m_allocator = nullptr;
};

TEST_F(AllocatorTest, PropertiesAreCheckedAndRounded)
{
  ALLOCATOR_PROPERTIES actual{};
  // 3 is not a power of two, so it cannot serve as an alignment.
  ALLOCATOR_PROPERTIES request = Props(2, 100, 3);
  EXPECT_EQ(m_allocator->SetProperties(&request, &actual), VFW_E_BADALIGN);
  request = Props(-1, 100);
  EXPECT_EQ(m_allocator->SetProperties(&request, &actual), E_INVALIDARG);
  request = Props(2, 100, 16, 4);
  ASSERT_EQ(m_allocator->SetProperties(&request, &actual), S_OK);
  // 100 bytes plus the prefix of 4 make 104, which rounds up to 112, or 7 units of 16; taking the
  // prefix off again leaves 108.
  EXPECT_EQ(actual.cbBuffer, 108) << "buffer plus prefix fill whole alignment units";
  EXPECT_EQ(actual.cBuffers, 2);

  ASSERT_EQ(m_allocator->Commit(), S_OK);
  // Properties are fixed while the allocator is committed, since the buffers already exist with
  // the agreed size.
  EXPECT_EQ(m_allocator->SetProperties(&request, &actual), VFW_E_ALREADY_COMMITTED);
  IMediaSample* a = nullptr;
  IMediaSample* b = nullptr;
  ASSERT_EQ(m_allocator->GetBuffer(&a, nullptr, nullptr, 0), S_OK);
  ASSERT_EQ(m_allocator->GetBuffer(&b, nullptr, nullptr, 0), S_OK);
  BYTE* pa = nullptr;
  BYTE* pb = nullptr;
  a->GetPointer(&pa);
  b->GetPointer(&pb);
  // The data pointer itself must be aligned, not the start of the prefix 4 bytes before it.
  // Checking two buffers also covers the distance between them.
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pa) % 16, 0u);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pb) % 16, 0u);
  EXPECT_EQ(a->GetSize(), 108);
  a->Release();
  b->Release();
  EXPECT_EQ(m_allocator->Decommit(), S_OK);
}

TEST_F(AllocatorTest, BuffersRunOutAndComeBack)
{
  ALLOCATOR_PROPERTIES actual{};
  ALLOCATOR_PROPERTIES request = Props(1, 64);
  ASSERT_EQ(m_allocator->SetProperties(&request, &actual), S_OK);
  IMediaSample* sample = nullptr;
  EXPECT_EQ(m_allocator->GetBuffer(&sample, nullptr, nullptr, 0), VFW_E_NOT_COMMITTED);
  ASSERT_EQ(m_allocator->Commit(), S_OK);
  ASSERT_EQ(m_allocator->GetBuffer(&sample, nullptr, nullptr, 0), S_OK);
  IMediaSample* second = nullptr;
  // The only buffer is out, and a call without AM_GBF_NOWAIT would wait for a release that this
  // single thread could not make.
  EXPECT_EQ(m_allocator->GetBuffer(&second, nullptr, nullptr, AM_GBF_NOWAIT), VFW_E_TIMEOUT);

  // Flags and times are per use: a returned sample comes back clean.
  REFERENCE_TIME start = 10, stop = 20;
  sample->SetTime(&start, &stop);
  sample->SetDiscontinuity(TRUE);
  // The length may reach the buffer size of 64 but not pass it, and the refusal is an error rather
  // than a silent cut.
  EXPECT_EQ(sample->SetActualDataLength(65), VFW_E_BUFFER_OVERFLOW);
  EXPECT_EQ(sample->SetActualDataLength(64), S_OK);
  sample->Release();
  ASSERT_EQ(m_allocator->GetBuffer(&sample, nullptr, nullptr, AM_GBF_NOWAIT), S_OK);
  EXPECT_EQ(sample->IsDiscontinuity(), S_FALSE);
  EXPECT_EQ(sample->GetTime(&start, &stop), VFW_E_SAMPLE_TIME_NOT_SET);
  EXPECT_EQ(sample->GetActualDataLength(), 0);

  // Decommitting with a sample out frees the memory once the sample is back.
  EXPECT_EQ(m_allocator->Decommit(), S_OK);
  // Decommit refuses new buffers at once, although the memory has to stay until the outstanding
  // sample returns.
  EXPECT_EQ(m_allocator->GetBuffer(&second, nullptr, nullptr, 0), VFW_E_NOT_COMMITTED);
  EXPECT_EQ(m_allocator->SetProperties(&request, &actual), VFW_E_BUFFERS_OUTSTANDING);
  sample->Release();
  // The release above brought back the last sample and so completed the decommit; the same request
  // is now accepted.
  EXPECT_EQ(m_allocator->SetProperties(&request, &actual), S_OK);
}

TEST_F(AllocatorTest, SampleOutKeepsTheAllocatorAlive)
{
  ALLOCATOR_PROPERTIES actual{};
  ALLOCATOR_PROPERTIES request = Props(1, 8);
  ASSERT_EQ(m_allocator->SetProperties(&request, &actual), S_OK);
  ASSERT_EQ(m_allocator->Commit(), S_OK);
  IMediaSample* sample = nullptr;
  ASSERT_EQ(m_allocator->GetBuffer(&sample, nullptr, nullptr, 0), S_OK);
  m_allocator->Decommit();
  // The fixture's reference goes first, leaving the one held by the sample. The pointer is then
  // cleared so that TearDown does not release it a second time.
  EXPECT_EQ(m_allocator->Release(), 1u) << "the sample still holds the allocator";
  m_allocator = nullptr;
  BYTE* p = nullptr;
  sample->GetPointer(&p);
  // Index 7 is the last byte of the 8-byte buffer, still writable after both Decommit and the
  // release of the allocator.
  p[7] = 1;           // still valid memory
  sample->Release();  // frees the allocator (checked by the leak checker)
}

TEST(MediaSample, TimesAndMediaType)
{
  IMemAllocator* allocator = nullptr;
  ASSERT_EQ(CMemAllocator::CreateInstance(&allocator), S_OK);
  ALLOCATOR_PROPERTIES request = Props(1, 8), actual{};
  allocator->SetProperties(&request, &actual);
  allocator->Commit();
  IMediaSample* sample = nullptr;
  REFERENCE_TIME start = 5;
  ASSERT_EQ(allocator->GetBuffer(&sample, &start, nullptr, 0), S_OK);
  REFERENCE_TIME s = 0, e = 0;
  // Only a start time was passed to GetBuffer, so the result is a success code that warns of the
  // absent stop time.
  EXPECT_EQ(sample->GetTime(&s, &e), VFW_S_NO_STOP_TIME);
  EXPECT_EQ(s, 5);
  AM_MEDIA_TYPE* type = nullptr;
  EXPECT_EQ(sample->GetMediaType(&type), S_FALSE);
  CMediaType audio(&MEDIATYPE_Audio);
  BYTE format[3] = {1, 2, 3};
  audio.SetFormat(format, 3);
  ASSERT_EQ(sample->SetMediaType(&audio), S_OK);
  ASSERT_EQ(sample->GetMediaType(&type), S_OK);
  EXPECT_TRUE(CMediaType(*type) == audio);
  // GetMediaType hands over a block that the caller must free. The temporary in the comparison
  // above made its own copy, so it does not depend on this one.
  DeleteMediaType(type);
  sample->Release();
  allocator->Decommit();
  allocator->Release();
}

TEST(MediaType, CopiesOwnTheirFormatBlock)
{
  CMediaType a(&MEDIATYPE_Audio);
  const BYTE format[4] = {1, 2, 3, 4};
  ASSERT_TRUE(a.SetFormat(format, 4));
  a.SetFormatType(&FORMAT_WaveFormatEx);
  CMediaType b(a);
  EXPECT_TRUE(a == b);
  // Equal contents at different addresses show a deep copy, which is why the write through b below
  // leaves a unchanged and makes the two unequal.
  EXPECT_NE(a.Format(), b.Format());
  b.Format()[0] = 9;
  EXPECT_FALSE(a == b);
  AM_MEDIA_TYPE* c = CreateMediaType(&a);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->cbFormat, 4u);
  DeleteMediaType(c);

  CMediaType partial(&MEDIATYPE_Audio);
  EXPECT_TRUE(partial.IsPartiallySpecified());
  // Fields left unset in the partial type act as wildcards, so the major type alone decides. Once
  // a subtype is set it must match too, and a has none.
  EXPECT_TRUE(a.MatchesPartial(&partial));
  partial.SetSubtype(&MEDIASUBTYPE_PCM);
  EXPECT_FALSE(a.MatchesPartial(&partial));
  // The major type and the format type are both set in a; the absent subtype does not make it
  // partial.
  EXPECT_FALSE(a.IsPartiallySpecified());
}

TEST(MediaType, AudioTypeFromWaveFormat)
{
  WAVEFORMATEXTENSIBLE wfx{};
  wfx.Format.wFormatTag = WAVE_FORMAT_EXTENSIBLE;
  wfx.Format.nChannels = 2;
  wfx.Format.nSamplesPerSec = 48000;
  wfx.Format.wBitsPerSample = 16;
  // Two channels of 16 bits make 2 * 2 = 4 bytes a frame, and 4 * 48000 = 192000 bytes a second.
  // The 22 extra bytes follow the 18-byte basic record, which gives the 40 checked below.
  wfx.Format.nBlockAlign = 4;
  wfx.Format.nAvgBytesPerSec = 192000;
  wfx.Format.cbSize = 22;
  wfx.SubFormat = KSDATAFORMAT_SUBTYPE_PCM;
  AM_MEDIA_TYPE mt;
  ASSERT_EQ(CreateAudioMediaType(&wfx.Format, &mt, TRUE), S_OK);
  EXPECT_EQ(mt.majortype, MEDIATYPE_Audio);
  // The tag only says extensible, so the subtype has to come from the SubFormat field.
  EXPECT_EQ(mt.subtype, MEDIASUBTYPE_PCM);
  EXPECT_EQ(mt.formattype, FORMAT_WaveFormatEx);
  EXPECT_EQ(mt.lSampleSize, 4u);
  ASSERT_EQ(mt.cbFormat, 40u) << "the record with its extra bytes";
  EXPECT_EQ(std::memcmp(mt.pbFormat, &wfx, 40), 0);
  FreeMediaType(mt);

  wfx.Format.wFormatTag = WAVE_FORMAT_IEEE_FLOAT;
  wfx.Format.cbSize = 0;
  ASSERT_EQ(CreateAudioMediaType(&wfx.Format, &mt, FALSE), S_OK);
  EXPECT_EQ(mt.subtype, MEDIASUBTYPE_IEEE_FLOAT);
  // With FALSE no format block is attached, so this second result needs no FreeMediaType.
  EXPECT_EQ(mt.cbFormat, 0u);
  EXPECT_EQ(mt.pbFormat, nullptr);
}

}  // namespace
