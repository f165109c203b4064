// Readers given malformed or hostile entries: each read fails and leaves its target as it was.
#include "Orchid/Core/DynamicVector.h"
#include "Orchid/Serialization/DataBuffer.h"
#include "Orchid/Serialization/MemDataObject.h"
#include "Orchid/Serialization/RuntimeDeSerializer.h"
#include "Orchid/Serialization/SerializableNamedPointer.h"
#include "Orchid/Serialization/StdContainerSerializer.h"
#include "Orchid/Serialization/TestShapes.h"
#include "Orchid/Serialization/VectorSerializer.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <memory>

namespace {

using Orchid::Serialization::CDataBuffer;
using Orchid::Serialization::CMemDataObject;
using Orchid::Serialization::IWriteDataStream;
using TestShapes::CCircle;
using TestShapes::CWriteWith;
using TestShapes::IShape;
using CWrite = std::function<void(IWriteDataStream&)>;

// Each reader reads the entry "e" of the stream into a target with a known prior state and
// returns whether the read succeeded and whether the target still holds that state.
struct CReadOutcome
{
  // Success and change are reported apart, because a reader could return false and still have
  // overwritten part of its target.
  bool read;
  bool unchanged;
};

CReadOutcome ReadDataBuffer(const CMemDataObject& stream)
{
  // No entry in the table holds 42, so a value that slipped in from a failed read cannot pass for
  // the prior state.
  CDataBuffer holder;
  holder.SetInt(42);
  const bool read = stream.ReadObject("e", holder);
  return {read, holder.EqualsInt(42)};
}

CReadOutcome ReadSnapshot(const CMemDataObject& stream)
{
  // The count alone would not do. The case whose second item has no name stores one complete item
  // "a", and a reader that had swapped its contents for that item would also report one entry.
  // Looking up "kept" tells the two apart.
  CMemDataObject snapshot;
  snapshot.WriteInt("kept", 1);
  const bool read = stream.ReadObject("e", snapshot);
  int kept = 0;
  return {read, snapshot.GetEntryCount() == 1 && snapshot.ReadInt("kept", kept) && kept == 1};
}

CReadOutcome ReadShape(const CMemDataObject& stream)
{
  IShape* shape = nullptr;
  const bool read = Orchid::Serialization::TRuntimeDeSerializer<IShape>::DeSerialize(stream, "e", shape);
  // The null test comes before the delete because the pointer's value must not be used afterwards.
  // The delete does nothing on null and frees the object if a read yields one after all.
  const bool none = shape == nullptr;
  delete shape;
  return {read, none};
}

CReadOutcome ReadNamedShape(const CMemDataObject& stream)
{
  // The named pointer owns this circle, so nothing here deletes it. Its area is 3 * 5 * 5 = 75,
  // while the circles in the entries have radius 1 and area 3, so a replaced object shows up in
  // the comparison.
  Orchid::Serialization::TSerializableNamedTypedPointer<IShape> named("old", new CCircle(5.0));
  const bool read = stream.ReadObject("e", named);
  return {read, named.GetObject() != nullptr && named.GetObject()->Area() == 75.0 &&
                    Orchid::Core::CCharString("old") == named.GetName()};
}

CReadOutcome ReadDoubles(const CMemDataObject& stream)
{
  // The prior element shows both kinds of damage: an appended item changes the count, and a
  // cleared or overwritten vector loses the 1.0.
  Orchid::Core::TDynamicVector<double> values;
  values.Append(1.0);
  const bool read = Orchid::Serialization::ReadVector(values, stream, "e", "v");
  return {read, values.GetCount() == 1 && values[0] == 1.0};
}

CReadOutcome ReadPointList(const CMemDataObject& stream)
{
  // A successful read appends to the list, so one item added before the failure would already make
  // the size 2.
  std::list<TestShapes::CPoint> points(1);
  // Dereferencing the unique_ptr gives an lvalue, which a plain temporary reader would not be. The
  // reader lives until the end of this full expression, hence past the call.
  const bool read = stream.ReadObject(
      "e", *std::make_unique<Orchid::Serialization::TStdContainerDeSerializer<TestShapes::CPoint>>(points, "p"));
  return {read, points.size() == 1};
}

// A runtime-typed member with the given isNull, type and content writers (null: not written).
CWrite Member(const bool* isNull, const char* type, CWrite content)
{
  // The capture copies the pointers, not what they point to, so the flag and the type string must
  // outlive the returned function. The content writer is copied whole.
  return [=](IWriteDataStream& s) {
    if (isNull != nullptr)
      s.WriteBool("isNull", *isNull);
    if (type != nullptr)
      s.WriteString("type", type);
    // An empty std::function converts to false, so passing nullptr as content leaves the "content"
    // entry out altogether.
    if (content)
      s.WriteObject("content", CWriteWith(content));
  };
}

// These flags are at namespace scope because Member keeps their addresses and reads them later,
// when the case's entry is written.
const bool kFalse = false;
const bool kTrue = true;

CWrite Circle(double radius)
{
  // The radius is captured by value, since the writer runs long after this call has returned.
  return [radius](IWriteDataStream& s) { s.WriteDouble("radius", radius); };
}

// Each case builds a new stream, stores its malformed entry as "e" and passes the stream to its
// reader. Most entries are valid except for one fault, so the refusal can be traced to that fault.
TEST(MalformedInput, EveryReaderRefusesAndKeepsItsTarget)
{
  // Registration must come before the typed reads. It makes CCircle available as IShape but
  // CSquare only as itself, which the "not registered as the interface" case depends on.
  TestShapes::RegisterShapes();
  // One byte short of the four that a stored int takes. The arrays are captured by reference and
  // stay in scope until the loop has run.
  const unsigned char threeBytes[3] = {1, 2, 3};
  const unsigned char boolTwo[1] = {2};
  const unsigned char unterminated[2] = {'a', 'b'};
  struct Case
  {
    const char* what;
    std::function<CReadOutcome(const CMemDataObject&)> reader;
    CWrite entry;  // null: the entry "e" is missing
  };
  const Case cases[] = {
      {"holder: entry missing", ReadDataBuffer, nullptr},
      {"holder: no type", ReadDataBuffer, [](IWriteDataStream& s) { s.WriteData("value", nullptr, 0); }},
      {"holder: unknown kind", ReadDataBuffer,
       [](IWriteDataStream& s) {
         s.WriteInt("type", 9);
         s.WriteData("value", nullptr, 0);
       }},
      {"holder: no value", ReadDataBuffer, [](IWriteDataStream& s) { s.WriteInt("type", 2); }},
      {"holder: int of three bytes", ReadDataBuffer,
       [&](IWriteDataStream& s) {
         s.WriteInt("type", 2);
         s.WriteData("value", threeBytes, 3);
       }},
      {"holder: bool byte 2", ReadDataBuffer,
       [&](IWriteDataStream& s) {
         s.WriteInt("type", 1);
         s.WriteData("value", boolTwo, 1);
       }},
      {"holder: string without NUL", ReadDataBuffer,
       [&](IWriteDataStream& s) {
         s.WriteInt("type", 5);
         s.WriteData("value", unterminated, 2);
       }},
      {"holder: value of another kind", ReadDataBuffer,
       [](IWriteDataStream& s) {
         // WriteInt makes "value" an Int entry instead of the data entry the holder's bytes are
         // stored in, so the read fails although type and number would fit together.
         s.WriteInt("type", 2);
         s.WriteInt("value", 7);
       }},
      {"holder: object kind without object", ReadDataBuffer,
       [](IWriteDataStream& s) {
         s.WriteInt("type", 0);
         s.WriteInt("value", 7);
       }},

      {"snapshot: no count", ReadSnapshot, [](IWriteDataStream&) {}},
      {"snapshot: negative count", ReadSnapshot, [](IWriteDataStream& s) { s.WriteInt("ItemsCount", -1); }},
      {"snapshot: implausible count", ReadSnapshot, [](IWriteDataStream& s) { s.WriteInt("ItemsCount", 0x7FFFFFFF); }},
      {"snapshot: second item has no name", ReadSnapshot,
       [](IWriteDataStream& s) {
         CDataBuffer value;
         value.SetInt(1);
         // Item 0 is complete and only ItemName1 is absent, so the failure comes after one good
         // item. A reader that filled its target as it went would leave "a" behind.
         s.WriteInt("ItemsCount", 2);
         s.WriteObject("Item0", value);
         s.WriteString("ItemName0", "a");
         s.WriteObject("Item1", value);
       }},
      {"snapshot: item with a broken holder", ReadSnapshot,
       [](IWriteDataStream& s) {
         s.WriteInt("ItemsCount", 1);
         s.WriteString("ItemName0", "a");
         // The nested holder has a type but no value, so its own failed read has to fail the whole
         // snapshot.
         s.WriteObject("Item0", CWriteWith([](IWriteDataStream& h) { h.WriteInt("type", 4); }));
       }},

      {"typed: no isNull", ReadShape, Member(nullptr, CCircle::kClassId, Circle(1.0))},
      {"typed: no type", ReadShape, Member(&kFalse, nullptr, Circle(1.0))},
      {"typed: unregistered class", ReadShape, Member(&kFalse, "{00000000-0000-0000-0000-000000000000}", Circle(1.0))},
      {"typed: class not registered as the interface", ReadShape,
       Member(&kFalse, TestShapes::CSquare::kClassId, Circle(1.0))},
      {"typed: id in other letter case", ReadShape,
       Member(&kFalse, "{3f9a1c64-8b2d-4e57-a0c3-6d1e9b4f2a85}", Circle(1.0))},
      {"typed: no content", ReadShape, Member(&kFalse, CCircle::kClassId, nullptr)},
      {"typed: unreadable content", ReadShape,
       Member(&kFalse, CCircle::kClassId, [](IWriteDataStream& s) { s.WriteInt("radius", 1); })},

      {"named typed: stored null", ReadNamedShape,
       [](IWriteDataStream& s) {
         s.WriteString("name", "n");
         // Only isNull is written, as true. For a named pointer a stored null counts as a failed
         // read, so the old object stays instead of being replaced by null.
         s.WriteObject("value", CWriteWith(Member(&kTrue, nullptr, nullptr)));
       }},
      {"named typed: unregistered class", ReadNamedShape,
       [](IWriteDataStream& s) {
         s.WriteString("name", "n");
         s.WriteObject("value", CWriteWith(Member(&kFalse, "{bad}", Circle(1.0))));
       }},
      {"named typed: no name", ReadNamedShape,
       [](IWriteDataStream& s) {
         // The value by itself is a valid circle. Should a reader create it before finding the
         // name absent, it must also free it, or the live count below is off.
         s.WriteObject("value", CWriteWith(Member(&kFalse, CCircle::kClassId, Circle(1.0))));
       }},

      {"vector: negative count", ReadDoubles, [](IWriteDataStream& s) { s.WriteInt("vCount", -2); }},
      {"vector: huge count, no items", ReadDoubles, [](IWriteDataStream& s) { s.WriteInt("vCount", 1000000); }},
      {"vector: item of another kind", ReadDoubles,
       [](IWriteDataStream& s) {
         s.WriteInt("vCount", 1);
         // The text "1.0" is not converted: a String entry does not answer a read of a double.
         s.WriteString("v0", "1.0");
       }},

      {"list: no count", ReadPointList, [](IWriteDataStream& s) { s.WriteObject("p0", TestShapes::CPoint()); }},
      {"list: negative count", ReadPointList, [](IWriteDataStream& s) { s.WriteInt("pCount", -1); }},
      {"list: gap at item 1", ReadPointList,
       [](IWriteDataStream& s) {
         // Item p0 can be read, p1 is absent and p2 is there again. The reader may neither skip
         // the gap nor keep p0.
         s.WriteInt("pCount", 3);
         s.WriteObject("p0", TestShapes::CPoint());
         s.WriteObject("p2", TestShapes::CPoint());
       }},
  };
  // The table holds only functions and no circles, so the count must return to this value once
  // each reader has destroyed its locals.
  const int liveBefore = CCircle::live;
  for (const Case& c : cases) {
    CMemDataObject stream;
    if (c.entry)
      stream.WriteObject("e", CWriteWith(c.entry));
    const CReadOutcome outcome = c.reader(stream);
    // EXPECT lets the loop go on after a failure, so the label is needed to tell which case
    // failed.
    EXPECT_FALSE(outcome.read) << c.what;
    EXPECT_TRUE(outcome.unchanged) << c.what;
  }
  // A circle that a failed read created and leaked would make the count too high, and one deleted
  // twice would make it too low.
  EXPECT_EQ(CCircle::live, liveBefore);
}

}  // namespace
