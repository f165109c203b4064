/*
 * Checks how an object is saved to and loaded from a stream, as a version number in UTF-16 text
 * followed by raw data. CValuePersist supplies the data and the version through overrides, and the
 * Save and Load it inherits put the prefix around them. CMemoryStream holds the bytes, so that a
 * test can compare them, feed in its own or limit the space. ReadInt, the parser for such numbers,
 * is also called directly with good and bad input.
 */
#include "com/MemoryStream.h"
#include "dshow/PersistStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Saves and loads one 32-bit value after the version prefix.
class CValuePersist : public CPersistStream
{
public:
  CValuePersist() : CPersistStream(nullptr, nullptr) {}

  STDMETHOD(QueryInterface)(REFIID, void**) override { return E_NOTIMPL; }
  // The tests keep these objects on the stack, so references aren't counted and Release never
  // deletes.
  STDMETHOD_(ULONG, AddRef)() override { return 1; }
  STDMETHOD_(ULONG, Release)() override { return 1; }
  STDMETHOD(GetClassID)(CLSID* pClassID) override
  {
    *pClassID = GUID_NULL;
    return S_OK;
  }

  HRESULT WriteToStream(IStream* stream) override { return stream->Write(&value, sizeof value, nullptr); }
  HRESULT ReadFromStream(IStream* stream) override
  {
    // A read may succeed with fewer bytes than asked for, so the count is checked as well and a
    // cut value is reported as a failure.
    ULONG n = 0;
    const HRESULT hr = stream->Read(&value, sizeof value, &n);
    return hr == S_OK && n == sizeof value ? S_OK : E_FAIL;
  }
  int SizeMax() override { return sizeof value; }
  DWORD GetSoftwareVersion() override { return version; }

  // The version found by Load. It is separate from the version field, which is what Save writes.
  DWORD FileVersion() const { return mPS_dwFileVersion; }

  int value = 0;
  DWORD version = 0;
};

// Puts a zero byte after each character, low byte first. This is correct for ASCII text only, and
// adds neither a byte order mark nor a terminator.
std::vector<BYTE> Utf16(const std::string& text)
{
  std::vector<BYTE> bytes;
  for (char c : text) {
    bytes.push_back(static_cast<BYTE>(c));
    bytes.push_back(0);
  }
  return bytes;
}

TEST(PersistStream, SaveWritesTheVersionPrefixThenTheData)
{
  CValuePersist object;
  object.value = 0x01020304;
  object.version = 7;
  CMemoryStream* stream = CMemoryStream::Create();
  ASSERT_EQ(object.Save(stream, FALSE), S_OK);
  std::vector<BYTE> expected = Utf16("00000000007 ");
  // The value 0x01020304 is written as it lies in little-endian memory, lowest byte first.
  for (BYTE b : {0x04, 0x03, 0x02, 0x01})
    expected.push_back(b);
  EXPECT_EQ(stream->Data(), expected);
  EXPECT_EQ(object.IsDirty(), S_OK) << "saving without clearing leaves the object dirty";
  ASSERT_EQ(object.Save(stream, TRUE), S_OK);
  EXPECT_EQ(object.IsDirty(), S_FALSE);

  ULARGE_INTEGER size;
  ASSERT_EQ(object.GetSizeMax(&size), S_OK);
  // The prefix has 11 digits and a space, 12 characters of 2 bytes, which makes 24; the value adds
  // 4.
  EXPECT_EQ(size.QuadPart, 28u);

  CValuePersist loaded;
  LARGE_INTEGER start;
  start.QuadPart = 0;
  // The saves left the position behind the last byte written, so loading has to go back to the
  // start.
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  ASSERT_EQ(loaded.Load(stream), S_OK);
  EXPECT_EQ(loaded.value, 0x01020304);
  EXPECT_EQ(loaded.FileVersion(), 7u);
  stream->Release();
}

TEST(PersistStream, VersionPrefixForms)
{
  struct Case
  {
    const char* what;
    std::string prefix;
    HRESULT result;
    int version;
    BYTE next;  // first byte after the prefix, checks what was consumed
  };
  // The number with too many digits has the small value 1, so it is refused for its length. The
  // one out of range has the standard 11 digits but exceeds the largest 32-bit int, 2147483647.
  const Case cases[] = {
      {"standard", "00000000000 ", S_OK, 0, 'Z'},
      {"negative", "-0000000012 ", S_OK, -12, 'Z'},
      {"short number", "42 ", S_OK, 42, 'Z'},
      {"no digits", "x", E_FAIL, 0, 0},
      {"too many digits", "0000000000001 ", E_FAIL, 0, 0},
      {"out of range", "99999999999 ", E_FAIL, 0, 0},
  };
  for (const Case& c : cases) {
    std::vector<BYTE> bytes = Utf16(c.prefix);
    bytes.push_back('Z');
    CMemoryStream* stream = CMemoryStream::Create(bytes.data(), bytes.size());
    HRESULT hr = S_OK;
    const int version = ReadInt(stream, hr);
    EXPECT_EQ(hr, c.result) << c.what;
    EXPECT_EQ(version, c.version) << c.what;
    if (SUCCEEDED(hr)) {
      BYTE next = 0;
      stream->Read(&next, 1, nullptr);
      EXPECT_EQ(next, c.next) << c.what << ": the terminating character is consumed";
    }
    stream->Release();
  }
  HRESULT hr = S_OK;
  // Four bytes are two UTF-16 characters, with no space after them.
  CMemoryStream* stream = CMemoryStream::Create(Utf16("12").data(), 4);
  EXPECT_EQ(ReadInt(stream, hr), 12) << "the end of the stream ends the number";
  EXPECT_EQ(hr, S_OK);
  stream->Release();
}

TEST(PersistStream, FailedWritesAreReported)
{
  CValuePersist object;
  CMemoryStream* stream = CMemoryStream::Create();
  // Ten bytes are fewer than the 24 of the prefix, so the save fails before the value is reached.
  stream->SetCapacityLimit(10);
  EXPECT_EQ(object.Save(stream, TRUE), STG_E_MEDIUMFULL);
  EXPECT_EQ(object.IsDirty(), S_FALSE) << "a failed save does not touch the dirty flag";
  stream->Release();
}

}  // namespace
