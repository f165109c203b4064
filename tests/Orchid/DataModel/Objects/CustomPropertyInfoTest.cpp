/*
 * Checks the description of a custom property and the empty value it carries as its default. The
 * description is tested first, through construction, copying and assignment from its interface;
 * the value is then tested alone and through factories keyed by class and interface id. Clones and
 * factory products are new objects that the receiver has to delete, which is why the tests hold
 * them in unique_ptr.
 */
#include "Orchid/DataModel/Objects/CustomPropertyInfo.h"
#include "Orchid/DataModel/Objects/DefaultDynamicPropertyValue.h"
#include "Orchid/Runtime/ObjectFactory.h"
#include "Orchid/Runtime/ObjectsFactory.h"
#include "Orchid/Serialization/MemDataObject.h"

#include "CountingListener.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace Orchid::DataModel::Objects;
using DataModelTest::CCountingListener;
using Orchid::Runtime::CObjectsFactory;
using Orchid::Runtime::TObjectFactory;

namespace {

TEST(CustomPropertyInfo, DefaultValueIsTheEmptyValue)
{
  CCustomPropertyInfo info;
  // Stops the test on null, because the following lines dereference the pointer.
  ASSERT_NE(info.GetDefaultValue(), nullptr);
  EXPECT_STREQ(info.GetDefaultValue()->GetTypeId(), CDefaultDynamicPropertyValue::kClassId);
  EXPECT_STREQ(info.GetName(), "");
  Orchid::Serialization::CMemDataObject stream;
  EXPECT_TRUE(info.GetDefaultValue()->SerializeTo(stream));
  EXPECT_EQ(stream.GetEntryCount(), 0);
}

TEST(CustomPropertyInfo, CopiesCloneTheDefaultValue)
{
  CCustomPropertyInfo source;
  source.SetName("Prop");
  source.SetComment("c");
  // The cast picks the constructor that takes the interface; without it the copy constructor would
  // be tested instead.
  CCustomPropertyInfo copy(static_cast<IConstCustomPropertyInfo const&>(source));
  EXPECT_STREQ(copy.GetName(), "Prop");
  EXPECT_NE(copy.GetDefaultValue(), source.GetDefaultValue());

  CCustomPropertyInfo target;
  CCountingListener listener(target.GetChangedEvents());
  target.SetFromInterface(source);
  // Assigning a description to itself has to keep its comment and default value, and it still
  // counts as a change, hence the total of 2.
  target.SetFromInterface(target);
  EXPECT_EQ(listener.count, 2);
  EXPECT_STREQ(target.GetComment(), "c");
  EXPECT_STREQ(target.GetDefaultValue()->GetTypeId(), CDefaultDynamicPropertyValue::kClassId);
}

TEST(DefaultDynamicPropertyValue, OffersNoInterfaceAndReadsNothing)
{
  CDefaultDynamicPropertyValue value;
  EXPECT_EQ(value.GetObject(IDynamicPropertyValue::kInterfaceId), nullptr);
  EXPECT_EQ(static_cast<CDefaultDynamicPropertyValue const&>(value).GetConstObject("{x}"), nullptr);
  Orchid::Serialization::CMemDataObject stream;
  // Reading succeeds on a stream without entries, which matches the writing side: it reports
  // success and adds none.
  EXPECT_TRUE(value.DeSerializeFrom(stream));
  std::unique_ptr<IDynamicPropertyValue> clone(value.Clone());
  EXPECT_STREQ(clone->GetTypeId(), CDefaultDynamicPropertyValue::kClassId);
}

TEST(DefaultDynamicPropertyValue, FactoriesCreateItByItsIds)
{
  char const* const classId = CDefaultDynamicPropertyValue::kClassId;
  char const* const interfaceId = IDynamicPropertyValue::kInterfaceId;
  EXPECT_STRNE(classId, interfaceId);

  auto& asItself = TObjectFactory<CDefaultDynamicPropertyValue>::GetInstance();
  std::unique_ptr<CDefaultDynamicPropertyValue> itself(
      static_cast<CDefaultDynamicPropertyValue*>(asItself.CreateByName(classId)));
  EXPECT_NE(itself, nullptr);
  // A factory made for the class alone refuses the pair of ids, while the one made for class and
  // interface below needs the pair and refuses the single name.
  EXPECT_EQ(asItself.Create(classId, interfaceId), nullptr);

  auto& asInterface = TObjectFactory<CDefaultDynamicPropertyValue, IDynamicPropertyValue>::GetInstance();
  std::unique_ptr<IDynamicPropertyValue> value(
      static_cast<IDynamicPropertyValue*>(asInterface.Create(classId, interfaceId)));
  ASSERT_NE(value, nullptr);
  EXPECT_STREQ(value->GetTypeId(), classId);
  EXPECT_EQ(asInterface.CreateByName(classId), nullptr);
  EXPECT_EQ(asInterface.Create(interfaceId, interfaceId), nullptr);

  // Registered in a registry of its own, the pair is found through the runtime-typed lookup.
  CObjectsFactory registry;
  EXPECT_TRUE(registry.RegisterFactory(classId, interfaceId, &asInterface));
  std::unique_ptr<IDynamicPropertyValue> created(
      Orchid::Runtime::CreateObject<IDynamicPropertyValue>(classId, registry));
  EXPECT_NE(created, nullptr);
}

}  // namespace
