/*
 * Checks the names and number ranges that CInstrument reports to a host, mostly through the name
 * lists it hands out. The fixture makes one instrument per test and releases it afterwards, while
 * each list a test obtains carries a reference that the test gives back itself. The return codes
 * carry meaning beyond success: S_FALSE stands for an answer with nothing in it, E_INVALIDARG for
 * a number out of range and E_POINTER for a missing or, for the instrument's name, too small
 * buffer.
 */
#include "OrchidExt/DXPlugin/Instrument.h"

#include "com/InterfaceIds.h"
#include "com/TaskMemory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using OrchidExt::DXPlugin::CInstrument;

class InstrumentTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    instrument = CInstrument::Create();
    ASSERT_NE(instrument, nullptr);
  }
  // Releases whatever the pointer holds at the end, so a test that releases the instrument early
  // has to put a new one in its place.
  void TearDown() override { instrument->Release(); }

  static std::string Title(IMfxNameList2* list)
  {
    char buffer[64] = {};
    EXPECT_EQ(list->GetTitle(buffer, sizeof buffer), S_OK);
    return buffer;
  }
  static std::string NameAt(IMfxNameList2* list, int index)
  {
    // The buffer starts as "x", so an empty result proves that the call wrote the terminator
    // itself.
    char buffer[64] = {'x', 0};
    EXPECT_EQ(list->GetNameAt(index, buffer, sizeof buffer), S_OK);
    return buffer;
  }

  CInstrument* instrument = nullptr;
};

TEST_F(InstrumentTest, NameNeedsRoomForTheTerminator)
{
  char buffer[8] = {};
  // "Default" takes seven characters and a terminator. Seven bytes are refused outright, whereas
  // the name lists cut a long name to fit.
  EXPECT_EQ(instrument->GetName(buffer, 7), E_POINTER);
  EXPECT_EQ(instrument->GetName(nullptr, 8), E_POINTER);
  ASSERT_EQ(instrument->GetName(buffer, 8), S_OK);
  EXPECT_STREQ(buffer, "Default");
}

TEST_F(InstrumentTest, OneBankInTaskMemory)
{
  int* banks = nullptr;
  int count = 0;
  EXPECT_EQ(instrument->GetBankList(nullptr, &count), E_POINTER);
  ASSERT_EQ(instrument->GetBankList(&banks, &count), S_OK);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(banks[0], 0);
  // The instrument allocates the array with the task allocator, and the caller has to free it.
  CoTaskMemFree(banks);
}

TEST_F(InstrumentTest, PatchRangesAreUnsignedAndAdmitMinusOne)
{
  struct Case
  {
    int bank;
    int patch;
    HRESULT validate;
    HRESULT query;
  } const cases[] = {
      {0, 0, S_OK, S_FALSE},
      {-1, -1, S_OK, S_FALSE},
      {16383, 127, S_OK, S_FALSE},
      {0, 128, E_INVALIDARG, E_INVALIDARG},
      {16384, 0, E_INVALIDARG, E_INVALIDARG},
      {-2, 0, E_INVALIDARG, E_INVALIDARG},
      {0, -2, E_INVALIDARG, E_INVALIDARG},
  };
  for (auto const& c : cases) {
    EXPECT_EQ(instrument->ValidatePatch(c.bank, c.patch), c.validate) << c.bank << "/" << c.patch;
    EXPECT_EQ(instrument->QueryPatchOption(c.bank, c.patch), c.query) << c.bank << "/" << c.patch;
  }
}

TEST_F(InstrumentTest, PatchNamesPerBankAreMadeOnceAndKept)
{
  IMfxNameList2* first = nullptr;
  IMfxNameList2* second = nullptr;
  EXPECT_EQ(instrument->GetPatchNames(16384, &first), E_INVALIDARG);
  EXPECT_EQ(instrument->GetPatchNames(0, nullptr), E_POINTER);
  ASSERT_EQ(instrument->GetPatchNames(0, &first), S_OK);
  ASSERT_EQ(instrument->GetPatchNames(0, &second), S_OK);
  // The same list is returned, but each call adds a reference, so first and second are released
  // separately.
  EXPECT_EQ(first, second);
  EXPECT_EQ(Title(first), "Default Patches");
  int size = 0;
  int count = 0;
  EXPECT_EQ(first->GetSize(&size), S_OK);
  EXPECT_EQ(first->GetCount(&count), S_OK);
  // The size is the number of slots and the count is the number of named ones: 128 slots, of which
  // 0 to 2 have names. Slot 3 is therefore valid and empty, while 128 is out of range.
  EXPECT_EQ(size, 128);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(NameAt(first, 0), "Sine");
  EXPECT_EQ(NameAt(first, 2), "Saw-Tooth");
  EXPECT_EQ(NameAt(first, 3), "");
  char buffer[8];
  EXPECT_EQ(first->GetNameAt(128, buffer, sizeof buffer), E_INVALIDARG);
  EXPECT_EQ(first->GetNameAt(-1, buffer, sizeof buffer), E_INVALIDARG);
  EXPECT_EQ(first->GetNameAt(0, nullptr, 4), E_POINTER);

  IMfxNameList2* other = nullptr;
  ASSERT_EQ(instrument->GetPatchNames(1, &other), S_OK);
  EXPECT_NE(other, first);
  other->Release();
  second->Release();
  // The host's reference keeps the list alive after the instrument is gone.
  instrument->Release();
  // TearDown releases the instrument once more, so the pointer needs a live object again.
  instrument = CInstrument::Create();
  EXPECT_EQ(NameAt(first, 1), "Square");
  first->Release();
}

TEST_F(InstrumentTest, NoteNamesAreAnEmptyListAnsweredWithSFalse)
{
  IMfxNameList2* notes = nullptr;
  EXPECT_EQ(instrument->GetNoteNames(-2, 0, &notes), E_INVALIDARG);
  // S_FALSE is still a success code: the list is delivered, even though it is empty, and has to be
  // released.
  ASSERT_EQ(instrument->GetNoteNames(0, 5, &notes), S_FALSE);
  EXPECT_EQ(Title(notes), "Default Notes");
  int count = -1;
  EXPECT_EQ(notes->GetCount(&count), S_OK);
  EXPECT_EQ(count, 0);
  MFX_POSITION position = 0;
  EXPECT_EQ(notes->GetFirst(&position), S_OK);
  char name[8];
  // A null key pointer is accepted. An empty list reports its end at the first step.
  EXPECT_EQ(notes->GetNext(&position, nullptr, name, sizeof name), S_FALSE);
  IMfxNameList2* again = nullptr;
  ASSERT_EQ(instrument->GetNoteNames(0, 5, &again), S_FALSE);
  EXPECT_EQ(again, notes);
  again->Release();
  notes->Release();
}

TEST_F(InstrumentTest, ControllerNamesIterateInKeyOrder)
{
  IMfxNameList2* list = nullptr;
  EXPECT_EQ(instrument->GetControllerNames(nullptr), E_POINTER);
  ASSERT_EQ(instrument->GetControllerNames(&list), S_OK);
  EXPECT_EQ(Title(list), "Default Controllers");
  // Starts from a meaningless position, so the iteration works only if GetFirst sets it.
  MFX_POSITION position = -5;
  ASSERT_EQ(list->GetFirst(&position), S_OK);
  int key = -1;
  char name[16];
  ASSERT_EQ(list->GetNext(&position, &key, name, sizeof name), S_OK);
  EXPECT_EQ(key, 7);
  EXPECT_STREQ(name, "Volume");
  ASSERT_EQ(list->GetNext(&position, &key, name, sizeof name), S_OK);
  EXPECT_EQ(key, 10);
  EXPECT_STREQ(name, "Pan");
  EXPECT_EQ(list->GetNext(&position, &key, name, sizeof name), S_FALSE);
  EXPECT_EQ(list->GetNext(nullptr, &key, name, sizeof name), E_POINTER);
  // A position far past the last entry counts as the end of the list, not as an error.
  MFX_POSITION garbage = 1 << 20;
  EXPECT_EQ(list->GetNext(&garbage, &key, name, sizeof name), S_FALSE);

  EXPECT_EQ(list->Lookup(10, name, sizeof name), S_OK);
  EXPECT_STREQ(name, "Pan");
  // Lookup reports a missing key with S_FALSE, unlike GetNameAt, which answers S_OK with an empty
  // name for an unnamed slot.
  EXPECT_EQ(list->Lookup(11, name, sizeof name), S_FALSE);
  // Names are cut to the buffer and always terminated.
  char small[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(list->Lookup(7, small, sizeof small), S_OK);
  EXPECT_STREQ(small, "Vol");
  list->Release();
}

TEST_F(InstrumentTest, ParameterNumberListsAnnounceFourteenBitSlots)
{
  IMfxNameList2* rpns = nullptr;
  IMfxNameList2* nrpns = nullptr;
  ASSERT_EQ(instrument->GetRPNNames(&rpns), S_OK);
  ASSERT_EQ(instrument->GetNRPNNames(&nrpns), S_OK);
  EXPECT_EQ(Title(rpns), "Default RPNs");
  EXPECT_EQ(Title(nrpns), "Default NRPNs");
  int size = 0;
  EXPECT_EQ(nrpns->GetSize(&size), S_OK);
  EXPECT_EQ(size, 0x3FFF);
  // With 0x3FFF slots, 16383 in decimal, the last valid index is 0x3FFE.
  EXPECT_EQ(NameAt(nrpns, 0x3FFE), "");
  rpns->Release();
  nrpns->Release();
}

TEST_F(InstrumentTest, AnswersItsOwnInterfacesOnly)
{
  void* answer = nullptr;
  ASSERT_EQ(instrument->QueryInterface(IID_IMfxInstrument, &answer), S_OK);
  EXPECT_EQ(answer, static_cast<IMfxInstrument*>(instrument));
  // Gives back the reference added by the successful query; the fixture still holds its own.
  instrument->Release();
  EXPECT_EQ(instrument->QueryInterface(IID_IMfxNameList, &answer), E_NOINTERFACE);
  // The variable still held the earlier pointer, so this shows that a failed query clears it.
  EXPECT_EQ(answer, nullptr);

  IMfxNameList2* list = nullptr;
  ASSERT_EQ(instrument->GetControllerNames(&list), S_OK);
  ASSERT_EQ(list->QueryInterface(IID_IMfxNameList, &answer), S_OK);
  static_cast<IUnknown*>(answer)->Release();
  EXPECT_EQ(list->QueryInterface(IID_IMfxInstrument, &answer), E_NOINTERFACE);
  list->Release();
}

}  // namespace
