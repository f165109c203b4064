/*
 * Checks object creation in two layers: a registry that maps a pair of class id and interface id
 * to a factory, and the factories that build the objects. The registry looks for an exact pair and
 * passes the request on, and the factory checks the pair again for itself. Creation by name is the
 * case where the class id also serves as interface id. Most tests use a local registry, while the
 * last one fills the one shared by the process.
 */
#include "Orchid/Runtime/ObjectsFactory.h"

#include "Orchid/Serialization/TestShapes.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Orchid::Runtime::CObjectsFactory;
using Orchid::Runtime::IObjectFactory;
using Orchid::Runtime::TObjectFactory;
using TestShapes::CCircle;
using TestShapes::CSquare;
using TestShapes::IShape;

// A factory that records the ids it was asked for and hands out a fixed object.
class CFixedFactory : public IObjectFactory
{
public:
  explicit CFixedFactory(void* result) : result(result) {}
  // Passes the name as both ids, the same convention the registry follows for creation by name.
  void* CreateByName(const char* identifier) override { return Create(identifier, identifier); }
  void* Create(const char* classId, const char* interfaceId) override
  {
    // Only the pointers are kept, so the caller's strings must outlive any look at them; the tests
    // pass literals.
    lastClassId = classId;
    lastInterfaceId = interfaceId;
    ++calls;
    return result;
  }
  void* result;
  const char* lastClassId = nullptr;
  const char* lastInterfaceId = nullptr;
  int calls = 0;
};

TEST(ObjectsFactory, DuplicateRegistrationKeepsTheFirstFactory)
{
  CObjectsFactory registry;
  int first = 1;
  int second = 2;
  CFixedFactory a(&first);
  CFixedFactory b(&second);
  EXPECT_TRUE(registry.RegisterFactory("{C}", "{I}", &a));
  EXPECT_FALSE(registry.RegisterFactory("{C}", "{I}", &b));
  // The refused registration must not replace the first, so the result comes from a and b is never
  // asked.
  EXPECT_EQ(registry.Create("{C}", "{I}"), &first);
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(b.calls, 0);
  // The registered factory sees the caller's own strings.
  EXPECT_STREQ(a.lastClassId, "{C}");
  EXPECT_STREQ(a.lastInterfaceId, "{I}");
}

TEST(ObjectsFactory, LookupIsExactPerPair)
{
  CObjectsFactory registry;
  int object = 0;
  CFixedFactory factory(&object);
  ASSERT_TRUE(registry.RegisterFactory("{ab}", "{I}", &factory));

  struct Case
  {
    const char* what;
    const char* classId;
    const char* interfaceId;
  };
  const Case misses[] = {
      {"other interface", "{ab}", "{J}"},
      {"letter case differs", "{AB}", "{I}"},
      {"by name, registered only under an interface", "{ab}", "{ab}"},
      {"null class id", nullptr, "{I}"},
  };
  for (const Case& c : misses)
    EXPECT_EQ(registry.Create(c.classId, c.interfaceId), nullptr) << c.what;
  EXPECT_EQ(registry.CreateByName("{ab}"), nullptr);
  // The registry turns these requests down itself, without consulting the factory.
  EXPECT_EQ(factory.calls, 0);
}

TEST(ObjectsFactory, NullIdentifiersCountAsEmpty)
{
  CObjectsFactory registry;
  int object = 0;
  CFixedFactory factory(&object);
  EXPECT_TRUE(registry.RegisterFactory(nullptr, nullptr, &factory));
  EXPECT_FALSE(registry.RegisterFactory("", "", &factory));
  EXPECT_EQ(registry.Create("", ""), &object);
  // A null name becomes the empty pair, which is the entry registered with two nulls above.
  EXPECT_EQ(registry.CreateByName(nullptr), &object);
}

TEST(ObjectFactory, CreatesOnlyForItsOwnPair)
{
  TObjectFactory<CCircle, IShape>& asShape = TObjectFactory<CCircle, IShape>::GetInstance();
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // arguments.
  EXPECT_EQ(&asShape, (&TObjectFactory<CCircle, IShape>::GetInstance()));

  // Create returns void*, which carries no type, so the cast must name the interface the factory
  // was made for. That is IShape here and CCircle for the factory of the class as itself below.
  std::unique_ptr<IShape> made(static_cast<IShape*>(asShape.Create(CCircle::kClassId, IShape::kInterfaceId)));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetTypeId(), CCircle::kClassId);

  EXPECT_EQ(asShape.Create(CSquare::kClassId, IShape::kInterfaceId), nullptr);
  EXPECT_EQ(asShape.Create(CCircle::kClassId, CCircle::kClassId), nullptr);
  // By name only a factory of the class as itself can succeed.
  EXPECT_EQ(asShape.CreateByName(CCircle::kClassId), nullptr);
  std::unique_ptr<CCircle> itself(
      static_cast<CCircle*>(TObjectFactory<CCircle>::GetInstance().CreateByName(CCircle::kClassId)));
  EXPECT_NE(itself, nullptr);
}

TEST(ObjectFactory, RegistrationListFillsTheProcessRegistry)
{
  TestShapes::RegisterShapes();
  EXPECT_TRUE((Orchid::Runtime::TStaticFactory<CCircle, IShape>::registered));
  EXPECT_TRUE(Orchid::Runtime::TStaticFactory<CSquare>::registered);
  // A second registration of a pair is refused and recorded as such.
  EXPECT_FALSE(Orchid::Runtime::TStaticFactory<CSquare>::Register());

  std::unique_ptr<IShape> circle(Orchid::Runtime::CreateObject<IShape>(CCircle::kClassId));
  ASSERT_NE(circle, nullptr);
  EXPECT_DOUBLE_EQ(circle->Area(), 3.0);
  // The square is registered only as itself, so asking for it as a shape finds no pair, while
  // creation by name succeeds.
  EXPECT_EQ((Orchid::Runtime::CreateObject<IShape>(CSquare::kClassId)), nullptr);
  std::unique_ptr<CSquare> square(
      static_cast<CSquare*>(CObjectsFactory::GetInstance().CreateByName(CSquare::kClassId)));
  EXPECT_NE(square, nullptr);
}

}  // namespace
