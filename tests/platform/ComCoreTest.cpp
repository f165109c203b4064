/*
 * Checks the COM-style groundwork: GUID text, UTF-8 and UTF-16 conversion, task memory, the memory
 * stream and the byte layout of shared structures. Return values carry much of the meaning. Text
 * calls report a length that includes the terminator when the input is terminated, and zero when
 * they fail, while stream calls tell a short read from an error by S_FALSE. The layout tests fix
 * sizes and offsets, so a change of packing or field type shows up there.
 */
#include "com/Guid.h"
#include "com/MemoryStream.h"
#include "com/PropertyPages.h"
#include "com/TaskMemory.h"
#include "com/TextConversion.h"
#include "dshow/WaveFormat.h"
#include "dxmedia/MediaParams.h"
#include "dxmedia/Mfx.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

ORCHID_GUID(kSample, 0x0123ABCD, 0x4567, 0x89EF, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF);

// Turns each byte into one 16-bit unit, so it is right for ASCII only. The step through unsigned
// char keeps a byte such as 0x80 from becoming 0xFF80 where char is signed.
std::u16string Wide(const char* text)
{
  std::u16string out;
  for (const char* p = text; *p; ++p)
    out += static_cast<char16_t>(static_cast<unsigned char>(*p));
  return out;
}

TEST(Guid, TextFormIsBracedUpperCase)
{
  WCHAR wide[39];
  // The count is 38 visible characters plus the terminator; with room for only 38 the call below
  // returns zero.
  ASSERT_EQ(StringFromGUID2(kSample, wide, 39), 39);
  EXPECT_EQ(std::u16string(wide), Wide("{0123ABCD-4567-89EF-0123-456789ABCDEF}"));
  char narrow[39];
  ASSERT_EQ(StringFromGUIDA(kSample, narrow, 39), 39);
  EXPECT_STREQ(narrow, "{0123ABCD-4567-89EF-0123-456789ABCDEF}");
  EXPECT_EQ(StringFromGUID2(kSample, wide, 38), 0) << "no room for the terminator";
}

TEST(Guid, ParsesItsTextFormAndRefusesAnythingElse)
{
  GUID parsed{};
  // Parsing accepts lower-case digits although the text form is written in upper case.
  ASSERT_TRUE(GUIDFromStringA("{0123abcd-4567-89ef-0123-456789abcdef}", &parsed));
  EXPECT_EQ(parsed, kSample);

  struct Case
  {
    const char* what;
    const char* text;
  };
  const Case cases[] = {
      {"no braces", "0123ABCD-4567-89EF-0123-456789ABCDEF"},
      {"short", "{0123ABCD-4567-89EF-0123-456789ABCDE}"},
      {"trailing text", "{0123ABCD-4567-89EF-0123-456789ABCDEF}x"},
      {"hyphen misplaced", "{0123ABCD4-567-89EF-0123-456789ABCDEF}"},
      {"not hex", "{0123ABCG-4567-89EF-0123-456789ABCDEF}"},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    // Filled in beforehand, so that a refused text can be seen to leave the output alone.
    GUID untouched = kSample;
    EXPECT_FALSE(GUIDFromStringA(c.text, &untouched)) << c.what;
    EXPECT_EQ(untouched, kSample) << c.what;
  }
  CLSID clsid{};
  EXPECT_EQ(CLSIDFromString(Wide("{0123ABCD-4567-89EF-0123-456789ABCDEF}").c_str(), &clsid), S_OK);
  EXPECT_EQ(clsid, kSample);
  EXPECT_EQ(CLSIDFromString(Wide("{nonsense}").c_str(), &clsid), CO_E_CLASSSTRING);
}

TEST(Guid, OrdersAndComparesByValue)
{
  GUID other = kSample;
  // Raises the very last byte from 0xEF to 0xF0, so the order has to be decided after all the
  // other bytes compare equal.
  other.Data4[7] = 0xF0;
  EXPECT_NE(other, kSample);
  EXPECT_TRUE(kSample < other);
  EXPECT_FALSE(other < kSample);
  EXPECT_FALSE(kSample < kSample);
}

TEST(TextConversion, Utf8AndUtf16RoundTrip)
{
  struct Case
  {
    const char* what;
    const char* utf8;
    std::u16string utf16;
  };
  const Case cases[] = {
      {"ascii", "Gain", u"Gain"},
      {"micro sign", "\xC2\xB5s", u"\u00B5s"},
      {"three bytes", "\xE2\x82\xAC", u"\u20AC"},
      {"surrogate pair", "\xF0\x9F\x8E\xB5", u"\U0001F3B5"},
  };
  for (const Case& c : cases) {
    WCHAR wide[16];
    // A length of -1 means terminated input, and the terminator is counted: "Gain" gives 5. The
    // surrogate pair takes 4 bytes in UTF-8 but 2 units in UTF-16, so it gives 3 here and 5 on the
    // way back.
    const int n = MultiByteToWideChar(CP_ACP, 0, c.utf8, -1, wide, 16);
    ASSERT_EQ(n, static_cast<int>(c.utf16.size()) + 1) << c.what;
    EXPECT_EQ(std::u16string(wide), c.utf16) << c.what;
    // A null buffer of size zero asks only for the needed length, which must agree with the real
    // conversion.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, c.utf8, -1, nullptr, 0), n) << c.what << ": size query";
    char narrow[16];
    const int m = WideCharToMultiByte(CP_ACP, 0, wide, -1, narrow, 16, nullptr, nullptr);
    ASSERT_EQ(m, static_cast<int>(std::strlen(c.utf8)) + 1) << c.what;
    EXPECT_STREQ(narrow, c.utf8) << c.what;
  }
}

TEST(TextConversion, MalformedInputAndShortBuffers)
{
  // The first literal below is split after \x80 because a hex escape would take the following b as
  // one more digit.
  WCHAR wide[8];
  // A lone continuation byte and a truncated sequence become replacement characters.
  ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0,
                                "a\x80"
                                "b\xE2\x82",
                                5, wide, 8),
            5);
  // The explicit length of 5 means no terminator is counted. The five units are a, one
  // replacement, b, and one replacement for each of the two bytes of the cut-off sequence.
  EXPECT_EQ(wide[0], u'a');
  EXPECT_EQ(wide[1], 0xFFFD);
  EXPECT_EQ(wide[2], u'b');
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, "a\x80", 2, wide, 8), 0);
  // Decoded loosely, C0 AF would yield 0x2F, the slash; each byte becomes a replacement character
  // instead.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\xC0\xAF", 2, wide, 8), 2) << "overlong form is not a slash";
  EXPECT_EQ(wide[0], 0xFFFD);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abcdef", -1, wide, 3), 0) << "buffer too small";
  // Three units hold a, b and the terminator, so the text stays usable although the call reported
  // failure.
  EXPECT_EQ(std::u16string(wide), u"ab") << "what fits stays, terminated";

  const WCHAR lone[] = {0xD800, u'x', 0};
  char narrow[8];
  // The unpaired surrogate becomes the 3-byte replacement character; with x and the terminator
  // that makes 5.
  ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, lone, -1, narrow, 8, nullptr, nullptr), 5);
  EXPECT_STREQ(narrow, "\xEF\xBF\xBDx");
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, WC_ERR_INVALID_CHARS, lone, -1, narrow, 8, nullptr, nullptr), 0);
  char four[4];
  // One byte for a and three for the euro sign fill all four, leaving none for the terminator.
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"a\u20AC", -1, four, 4, nullptr, nullptr), 0);
  EXPECT_STREQ(four, "a") << "a sequence that leaves no room for the terminator is dropped whole";
}

TEST(TaskMemory, AllocatorAndBlocks)
{
  IMalloc* malloc = nullptr;
  ASSERT_EQ(CoGetMalloc(MEMCTX_TASK, &malloc), S_OK);
  void* block = malloc->Alloc(16);
  ASSERT_NE(block, nullptr);
  // An allocator may round a block up, so the size is checked as a minimum.
  EXPECT_GE(malloc->GetSize(block), 16u);
  // Blocks of the allocator and of CoTaskMemAlloc are interchangeable.
  CoTaskMemFree(block);
  malloc->Release();
  EXPECT_EQ(CoGetMalloc(2, &malloc), E_INVALIDARG);
  void* empty = CoTaskMemAlloc(0);
  // A request for zero bytes still yields a real block, which has to be freed like the others.
  EXPECT_NE(empty, nullptr);
  CoTaskMemFree(empty);
}

TEST(MemoryStream, ReadWriteSeek)
{
  CMemoryStream* stream = CMemoryStream::Create();
  ASSERT_NE(stream, nullptr);
  ULONG n = 0;
  EXPECT_EQ(stream->Write("abcdef", 6, &n), S_OK);
  EXPECT_EQ(n, 6u);
  LARGE_INTEGER move;
  move.QuadPart = 2;
  ULARGE_INTEGER at;
  EXPECT_EQ(stream->Seek(move, STREAM_SEEK_SET, &at), S_OK);
  EXPECT_EQ(at.QuadPart, 2u);
  char buffer[8] = {};
  // From position 2 only 4 of the 6 bytes remain. The zeroed buffer supplies the terminator for
  // the text comparison.
  EXPECT_EQ(stream->Read(buffer, 8, &n), S_FALSE) << "fewer bytes than asked";
  EXPECT_EQ(n, 4u);
  EXPECT_STREQ(buffer, "cdef");
  move.QuadPart = -7;
  // The end is at 6, so moving back by 7 would land before the start.
  EXPECT_EQ(stream->Seek(move, STREAM_SEEK_END, nullptr), STG_E_INVALIDFUNCTION);
  stream->SetCapacityLimit(8);
  move.QuadPart = 0;
  stream->Seek(move, STREAM_SEEK_END, nullptr);
  // 6 + 3 = 9 exceeds the limit of 8. The write is refused whole and does not store the two bytes
  // that would fit.
  EXPECT_EQ(stream->Write("xyz", 3, &n), STG_E_MEDIUMFULL);
  EXPECT_EQ(stream->Data().size(), 6u) << "a refused write changes nothing";
  IStream* clone = nullptr;
  ASSERT_EQ(stream->Clone(&clone), S_OK);
  // The original stands at its end, position 6, so the clone has nothing to read.
  EXPECT_EQ(clone->Read(buffer, 1, &n), S_FALSE) << "the clone starts where the original is";
  clone->Release();
  EXPECT_EQ(stream->Release(), 0u);
}

TEST(WireStructures, SizesAndOffsets)
{
  // The fields add up to 18; ordinary 4-byte alignment would pad the structure to 20 and break the
  // wire format.
  EXPECT_EQ(sizeof(WAVEFORMATEX), 18u);
  EXPECT_EQ(offsetof(WAVEFORMATEX, nSamplesPerSec), 4u);
  EXPECT_EQ(offsetof(WAVEFORMATEX, cbSize), 16u);
  EXPECT_EQ(sizeof(WAVEFORMATEXTENSIBLE), 40u);
  EXPECT_EQ(offsetof(WAVEFORMATEXTENSIBLE, SubFormat), 24u);
  EXPECT_EQ(sizeof(MP_PARAMINFO), 148u);
  // Each text field spans 64 bytes: 20 to 84, then 84 to 148.
  EXPECT_EQ(offsetof(MP_PARAMINFO, szUnitText), 20u);
  EXPECT_EQ(offsetof(MP_PARAMINFO, szLabel), 84u);
  EXPECT_EQ(sizeof(MP_ENVELOPE_SEGMENT), 32u);
  EXPECT_EQ(offsetof(MP_ENVELOPE_SEGMENT, iCurve), 24u);
  EXPECT_EQ(sizeof(ControllerEventRecord), 20u);
  EXPECT_EQ(offsetof(ControllerEventRecord, byChannel), 5u);
  // A 4-byte field at offset 6 is possible only in a packed record.
  EXPECT_EQ(offsetof(ControllerEventRecord, eType), 6u);
  EXPECT_EQ(offsetof(ControllerEventRecord, byValue), 11u);
  EXPECT_EQ(sizeof(MIDIDataRecord), 8u);
  EXPECT_EQ(sizeof(GUID), 16u);
  // A 4-byte count, 4 bytes of padding and an 8-byte pointer give 16, so this size holds for
  // 64-bit builds.
  EXPECT_EQ(sizeof(CAUUID), 16u);
}

TEST(WireStructures, UnalignedEventTypeReadsBack)
{
  unsigned char bytes[20] = {};
  bytes[6] = 2;  // little-endian 32-bit 2 at offset 6
  ControllerEventRecord record;
  std::memcpy(&record, bytes, sizeof record);
  const DWORD type = record.eType;  // packed field: read by value, never bound to a reference
  EXPECT_EQ(type, MFX_EVENT_CONTROLLER);
}

}  // namespace
