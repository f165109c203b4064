/*
 * Saves and loads plug-in state through in-memory streams, then looks up built-in presets, all
 * against a fake core that holds one name and one gain. A save runs from the persisted object
 * through CDXStatePersistence::Write into the core's SerializeState, and a load runs back through
 * Read into DeSerializeState. The fixture's tests check the raw bytes and the return codes, and
 * also that a refused load leaves the core as it was. The preset test builds its own list and
 * counts loads through an int shared by the presets.
 */
#include "OrchidExt/DXPlugin/DXStatePersistence.h"
#include "OrchidExt/DXPlugin/DXStaticPresets.h"

#include "com/MemoryStream.h"
#include "dshow/PersistStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace OrchidExt::DXPlugin;

// A state of one program name and one gain; refuses documents without the name when strict.
class CFakeStateCore : public IDXStateCore
{
public:
  bool SerializeState(Orchid::Serialization::IWriteDataStream& stream) override
  {
    // The chain stops at the first false, so with failWrites set nothing is written to the stream.
    return !failWrites && stream.WriteString("program", program.c_str()) && stream.WriteDouble("gain", gain);
  }
  bool DeSerializeState(Orchid::Serialization::IReadDataStream const& stream) override
  {
    char* text = nullptr;
    double value = 0;
    if (!stream.ReadString("program", text))
      return false;
    // Takes over the array that ReadString allocated, so the return for a missing gain below frees
    // it too.
    std::unique_ptr<char[]> owner(text);
    if (!stream.ReadDouble("gain", value))
      return false;
    // Both fields are assigned only after both reads have succeeded. Assigning the name earlier
    // would leave a half-loaded core when the gain is missing.
    program = text;
    gain = value;
    return true;
  }
  void RecordHistoryPoint() override { ++historyPoints; }

  std::string program = "Default";
  double gain = 1.5;
  bool failWrites = false;
  int historyPoints = 0;
};

// The host's view: the version prefix of the persistence base, then the state.
class CPersistedObject : public CPersistStream
{
public:
  explicit CPersistedObject(CDXStatePersistence& state) : CPersistStream(nullptr, &m_hr), m_state(state) {}
  STDMETHOD(QueryInterface)(REFIID, void**) override { return E_NOINTERFACE; }
  // The count is constant because the fixture owns this object as a plain member; Release must
  // never delete it.
  STDMETHOD_(ULONG, AddRef)() override { return 1; }
  STDMETHOD_(ULONG, Release)() override { return 1; }
  STDMETHOD(GetClassID)(CLSID* id) override
  {
    *id = CLSID{};
    return S_OK;
  }
  HRESULT WriteToStream(IStream* stream) override { return m_state.Write(stream); }
  HRESULT ReadFromStream(IStream* stream) override { return m_state.Read(stream, nullptr); }
  int SizeMax() override { return m_state.SizeMax(); }

private:
  HRESULT m_hr = S_OK;
  CDXStatePersistence& m_state;
};

struct StreamDeleter
{
  // The stream is reference counted, so the smart pointer gives back its reference instead of
  // deleting the object.
  void operator()(CMemoryStream* s) const { s->Release(); }
};
using StreamPtr = std::unique_ptr<CMemoryStream, StreamDeleter>;

StreamPtr NewStream(std::vector<BYTE> const& bytes = {})
{
  // An empty vector is passed as a null pointer with size zero, which gives a new stream to write
  // to. StreamPtr takes over the reference that Create returns.
  return StreamPtr(CMemoryStream::Create(bytes.empty() ? nullptr : bytes.data(), bytes.size()));
}

// Builds a stream body: a four-byte little-endian length, then the text. The length is not derived
// from the text, so a case can announce more or less than it supplies; 1000 becomes the bytes E8
// 03 00 00.
std::vector<BYTE> WithLength(std::uint32_t length, std::string const& text)
{
  // Sized once: growing a four-byte vector trips gcc 12's -Warray-bounds at -O3.
  std::vector<BYTE> bytes(4 + text.size());
  for (int i = 0; i < 4; ++i)
    bytes[i] = static_cast<BYTE>(length >> (8 * i));
  std::copy(text.begin(), text.end(), bytes.begin() + 4);
  return bytes;
}

class DXStatePersistenceTest : public ::testing::Test
{
protected:
  std::vector<BYTE> Saved()
  {
    StreamPtr stream = NewStream();
    // EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
    // returns one.
    EXPECT_EQ(object.Save(stream.get(), TRUE), S_OK);
    return stream->Data();
  }

  // The order of these three matters: state keeps a reference to core and object one to state, so
  // each must be built after, and destroyed before, the one it refers to.
  CFakeStateCore core;
  CDXStatePersistence state{core};
  CPersistedObject object{state};
};

TEST_F(DXStatePersistenceTest, StreamHoldsVersionLengthAndTerminatedXml)
{
  const std::vector<BYTE> bytes = Saved();
  // 24 bytes of version prefix and 4 of length come before the text. The test must stop here on a
  // shorter stream, because the lines below index up to byte 28.
  ASSERT_GT(bytes.size(), 28u);
  // Eleven zeros and a space, as UTF-16LE.
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(bytes[2 * i], i < 11 ? '0' : ' ') << i;
    EXPECT_EQ(bytes[2 * i + 1], 0) << i;
  }
  // The top byte is cast to unsigned before the shift, since as an int a value of 128 or more
  // would be shifted into the sign bit.
  const std::uint32_t length =
      bytes[24] | bytes[25] << 8 | bytes[26] << 16 | static_cast<std::uint32_t>(bytes[27]) << 24;
  ASSERT_EQ(bytes.size(), 28u + length);
  EXPECT_EQ(bytes.back(), 0);
  // The string is read up to its first NUL, so the size check below also proves that the counted
  // length holds no NUL before the final one.
  const std::string text(reinterpret_cast<char const*>(&bytes[28]));
  EXPECT_EQ(text.size() + 1, length);
  EXPECT_EQ(text.rfind("<?xml", 0), 0u);
  EXPECT_NE(text.find("<Preset"), std::string::npos);
  EXPECT_NE(text.find("Default"), std::string::npos);

  ULARGE_INTEGER size{};
  ASSERT_EQ(object.GetSizeMax(&size), S_OK);
  // The bound is one and a half times the terminated text, plus the length field and the version
  // prefix. For 100 characters that is 303 / 2 = 151, plus 28, which makes 179.
  EXPECT_EQ(size.QuadPart, (text.size() * 3 + 3) / 2 + 4 + 24);
}

TEST_F(DXStatePersistenceTest, SaveLoadSaveIsByteIdentical)
{
  const std::vector<BYTE> first = Saved();
  // Both fields are changed between save and load, so the old values can only come back from the
  // stream.
  core.program = "Changed";
  core.gain = -3.25;
  StreamPtr stream = NewStream(first);
  ASSERT_EQ(object.Load(stream.get()), S_OK);
  EXPECT_EQ(core.program, "Default");
  EXPECT_EQ(core.gain, 1.5);
  EXPECT_EQ(Saved(), first);
}

TEST_F(DXStatePersistenceTest, DamagedStreamsAreRefusedAndChangeNothing)
{
  const std::vector<BYTE> good = Saved();
  // The 24-byte version prefix is cut off because the cases call Read on the state directly, and
  // only the object's Load consumes that prefix.
  const std::vector<BYTE> body(good.begin() + 24, good.end());
  const std::string text(good.begin() + 28, good.end() - 1);
  // The length field still announces the full text while its last ten bytes are missing.
  std::vector<BYTE> truncated(body.begin(), body.end() - 10);
  // The extra character takes the place of the terminator, so the length matches the bytes but the
  // last counted byte is not NUL.
  std::string unterminated = text + "x";
  std::string otherRoot = text;
  otherRoot.replace(otherRoot.find("<Preset"), 7, "<Presex");
  // The root name is the expected one but there is no program, so the refusal has to come from the
  // core's own DeSerializeState.
  std::string noProgram = "<Preset gain=\"2\" />";
  struct Case
  {
    char const* what;
    std::vector<BYTE> bytes;
  } const cases[] = {
      {"empty", {}},
      {"short length", {5, 0}},
      {"zero length", WithLength(0, "")},
      {"truncated text", truncated},
      {"length beyond the stream", WithLength(1000, text + '\0')},
      {"length above the bound", WithLength(CDXStatePersistence::kMaxStateBytes + 1, text + '\0')},
      {"huge length", WithLength(0xFFFFFFFFu, text + '\0')},
      {"no NUL inside the length", WithLength(static_cast<std::uint32_t>(unterminated.size()), unterminated)},
      {"garbage", WithLength(6, std::string("\x01\xFF<<>\0", 6))},
      {"other root", WithLength(static_cast<std::uint32_t>(otherRoot.size() + 1), otherRoot + '\0')},
      {"refused by the core", WithLength(static_cast<std::uint32_t>(noProgram.size() + 1), noProgram + '\0')},
  };
  for (auto const& c : cases) {
    // The core is reset for each case, so a change made by one damaged stream cannot hide behind
    // an earlier one.
    core.program = "Kept";
    core.gain = 7.0;
    StreamPtr stream = NewStream(c.bytes);
    bool attempted = true;
    EXPECT_EQ(state.Read(stream.get(), &attempted), E_FAIL) << c.what;
    EXPECT_EQ(core.program, "Kept") << c.what;
    EXPECT_EQ(core.gain, 7.0) << c.what;
  }
}

TEST_F(DXStatePersistenceTest, WriteFailuresAreReported)
{
  core.failWrites = true;
  StreamPtr stream = NewStream();
  EXPECT_EQ(state.Write(stream.get()), E_FAIL);
  // A core that fails must leave the stream untouched, without even a length field.
  EXPECT_TRUE(stream->Data().empty());
  EXPECT_EQ(state.SizeMax(), 0);
  core.failWrites = false;
  // Now the core succeeds and the stream is what fails: ten bytes cannot hold the length field and
  // the document.
  stream->SetCapacityLimit(10);
  EXPECT_EQ(state.Write(stream.get()), E_FAIL);
}

TEST_F(DXStatePersistenceTest, DirtyFollowsChangesSinceTheLastSaveOrLoad)
{
  state.MarkClean();
  EXPECT_FALSE(state.IsDirty());
  // The field is set without telling the state object, so IsDirty has to find the change by
  // looking at the core itself.
  core.gain = 2.0;
  EXPECT_TRUE(state.IsDirty());
  // A save that keeps the dirty flag leaves it set.
  StreamPtr keep = NewStream();
  ASSERT_EQ(object.Save(keep.get(), FALSE), S_OK);
  // The fake object forwards only reading, writing and the size to the state, so the outcome of
  // the save is committed by a separate call.
  state.CommitSave(false);
  EXPECT_TRUE(state.IsDirty());
  StreamPtr clear = NewStream();
  ASSERT_EQ(object.Save(clear.get(), TRUE), S_OK);
  state.CommitSave(true);
  EXPECT_FALSE(state.IsDirty());
  core.program = "Other";
  EXPECT_TRUE(state.IsDirty());
  // The saved bytes go into a new stream, so that loading starts at their beginning. A successful
  // load leaves the state clean without a call to MarkClean.
  StreamPtr back = NewStream(clear->Data());
  ASSERT_EQ(object.Load(back.get()), S_OK);
  EXPECT_FALSE(state.IsDirty());
}

// ---- built-in presets ----

class CNamedPreset : public Orchid::Audio::Plugin::IPreset
{
public:
  // Keeps both pointers as given, so the name and the counter must outlive the preset.
  CNamedPreset(char const* name, int* loads) : m_name(name), m_loads(loads) {}
  char const* GetName() const override { return m_name; }
  bool Load() override
  {
    ++*m_loads;
    return true;
  }

private:
  char const* m_name;
  int* m_loads;
};

class CPresetList : public Orchid::Audio::Plugin::IPresets
{
public:
  std::int32_t GetCount() const override { return static_cast<std::int32_t>(items.size()); }
  Orchid::Audio::Plugin::IPreset const* GetAt(std::int32_t i) const override
  {
    // The index is not checked here, so CDXStaticPresets has to refuse a bad one before it asks
    // the list.
    return items[static_cast<std::size_t>(i)].get();
  }
  Orchid::Audio::Plugin::IPreset* GetAt(std::int32_t i) override { return items[static_cast<std::size_t>(i)].get(); }
  std::vector<std::unique_ptr<CNamedPreset>> items;
};

TEST(DXStaticPresetsTest, NamesAreCutToTheBufferAndTerminated)
{
  int loads = 0;
  CPresetList list;
  list.items.push_back(std::make_unique<CNamedPreset>("Warm", &loads));
  // A preset without a name counts as a valid entry and is expected to give an empty string with
  // S_OK.
  list.items.push_back(std::make_unique<CNamedPreset>(nullptr, &loads));
  // The two UTF-8 bytes C3 BC become one UTF-16 unit, so a capacity of 4 holds three letters and
  // the terminator.
  list.items.push_back(std::make_unique<CNamedPreset>("Br\xC3\xBCllen", &loads));
  CFakeStateCore core;
  CDXStaticPresets presets(list, core);

  LONG count = 0;
  EXPECT_EQ(presets.GetPresetCount(nullptr), E_INVALIDARG);
  ASSERT_EQ(presets.GetPresetCount(&count), S_OK);
  EXPECT_EQ(count, 3);

  WCHAR buffer[8];
  struct Case
  {
    LONG index;
    LONG capacity;
    HRESULT hr;
    std::u16string name;
  } const cases[] = {
      {0, 8, S_OK, u"Warm"},     {0, 3, S_OK, u"Wa"},           {0, 1, S_OK, u""},
      {1, 8, S_OK, u""},         {2, 8, S_OK, u"Br\u00FCllen"}, {2, 4, S_OK, u"Br\u00FC"},
      {3, 8, E_INVALIDARG, u""}, {-1, 8, E_INVALIDARG, u""},    {0, 0, E_INVALIDARG, u""},
  };
  for (auto const& c : cases) {
    // The filler leaves no stray zero in the buffer that could pass for a terminator the call did
    // not write.
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    ASSERT_EQ(presets.GetPresetName(c.index, buffer, c.capacity), c.hr) << c.index << "/" << c.capacity;
    if (c.hr == S_OK) {
      EXPECT_EQ(std::u16string(buffer), c.name) << c.index << "/" << c.capacity;
    }
  }
  EXPECT_EQ(presets.GetPresetName(0, nullptr, 8), E_POINTER);

  EXPECT_EQ(presets.SetPreset(-1), E_INVALIDARG);
  EXPECT_EQ(presets.SetPreset(3), E_INVALIDARG);
  // Refused indices must not reach any preset, while the accepted one below loads once and records
  // one history point in the core.
  EXPECT_EQ(loads, 0);
  ASSERT_EQ(presets.SetPreset(2), S_OK);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(core.historyPoints, 1);
}

}  // namespace
