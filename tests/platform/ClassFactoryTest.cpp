/*
 * Drives class factories made from a template table: a lookup by class id yields a factory, the
 * factory calls the row's creation function, and the new object is asked for the wanted interface.
 * Two running counts serve as evidence, the number of active objects and g_destroyed, which the
 * CCounted destructor raises. Both carry over from test to test, so they are compared with values
 * read at the start of a test, not with fixed numbers.
 */
#include "dshow/ClassFactory.h"

#include <gtest/gtest.h>

namespace {

ORCHID_GUID(CLSID_Counted, 0x1D0E3C55, 0x8E21, 0x4A6F, 0x93, 0x5B, 0x0C, 0x72, 0xE1, 0x4D, 0xA9, 0x36);
ORCHID_GUID(CLSID_Failing, 0x6F2B9A10, 0x54C3, 0x4D8E, 0xA2, 0x61, 0x1E, 0x07, 0xB9, 0x3C, 0xF4, 0x85);
ORCHID_GUID(CLSID_Unknown, 0x31C8D47E, 0x0B95, 0x4F22, 0x8D, 0x1A, 0x66, 0x3F, 0x20, 0xC7, 0x5E, 0x9B);

int g_destroyed = 0;

class CCounted : public CUnknown
{
public:
  CCounted(LPUNKNOWN outer, HRESULT* phr) : CUnknown(NAME("counted"), outer, phr) {}
  ~CCounted() override { ++g_destroyed; }
};

CUnknown* CreateCounted(LPUNKNOWN outer, HRESULT* phr) { return new CCounted(outer, phr); }

// Reports failure but still returns the object it made.
CUnknown* CreateFailing(LPUNKNOWN outer, HRESULT* phr)
{
  *phr = E_FAIL;
  return new CCounted(outer, phr);
}

CUnknown* CreateNothing(LPUNKNOWN, HRESULT*) { return nullptr; }

const CFactoryTemplate kTemplates[] = {
    {u"Counted", &CLSID_Counted, CreateCounted, nullptr, nullptr},
    {u"Failing", &CLSID_Failing, CreateFailing, nullptr, nullptr},
    {u"Nothing", &CLSID_Unknown, CreateNothing, nullptr, nullptr},
};

IClassFactory* Factory(REFCLSID clsid)
{
  IClassFactory* factory = nullptr;
  // The 3 is the number of rows in kTemplates; a new row needs this count and those in
  // ClassObjectLookup raised as well.
  EXPECT_EQ(GetClassObjectFromTemplates(kTemplates, 3, clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory)),
            S_OK);
  return factory;
}

TEST(ClassFactory, ObjectsAndLocksKeepTheModuleLoaded)
{
  const LONG before = CBaseObject::ObjectsActive();
  ASSERT_EQ(CanUnloadModuleNow(), before == 0 ? S_OK : S_FALSE);
  IClassFactory* factory = Factory(CLSID_Counted);
  ASSERT_NE(factory, nullptr);
  EXPECT_EQ(CBaseObject::ObjectsActive(), before + 1) << "a class factory counts as an object";
  EXPECT_EQ(CanUnloadModuleNow(), S_FALSE);

  IUnknown* object = nullptr;
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&object)), S_OK);
  EXPECT_EQ(factory->LockServer(TRUE), S_OK);
  factory->Release();
  // The factory is gone and only the object counts. The server lock is kept apart from the object
  // count and outlives the factory that set it.
  EXPECT_EQ(CBaseObject::ObjectsActive(), before + 1);
  const int destroyed = g_destroyed;
  EXPECT_EQ(object->Release(), 0u);
  EXPECT_EQ(g_destroyed, destroyed + 1);
  EXPECT_EQ(CBaseObject::ObjectsActive(), before);
  // If other objects were alive beforehand, S_FALSE would say nothing about the lock, so the check
  // is made only from a count of zero.
  if (before == 0) {
    EXPECT_EQ(CanUnloadModuleNow(), S_FALSE) << "the server lock still holds the module";
  }
  // The lock belongs to the module and not to one factory, so a fresh factory can undo it. Leaving
  // it set would upset the unload checks of later tests.
  factory = Factory(CLSID_Counted);
  factory->LockServer(FALSE);
  factory->Release();
  if (before == 0) {
    EXPECT_EQ(CanUnloadModuleNow(), S_OK);
  }
}

TEST(ClassFactory, FailedCreationFreesTheObject)
{
  const LONG before = CBaseObject::ObjectsActive();
  const int destroyed = g_destroyed;
  IClassFactory* factory = Factory(CLSID_Failing);
  // Starting from a non-null value proves that the failing call writes null itself.
  IUnknown* object = reinterpret_cast<IUnknown*>(1);
  EXPECT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&object)), E_FAIL);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(g_destroyed, destroyed + 1);
  factory->Release();

  factory = Factory(CLSID_Unknown);
  // A creation function that returns null without setting an error is reported as out of memory.
  EXPECT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&object)), E_OUTOFMEMORY);
  factory->Release();

  // A refused interface also frees the new object.
  factory = Factory(CLSID_Counted);
  EXPECT_EQ(factory->CreateInstance(nullptr, IID_IStream, reinterpret_cast<void**>(&object)), E_NOINTERFACE);
  // One destruction came from the failing class and the second from this refused interface; the
  // null creation added none.
  EXPECT_EQ(g_destroyed, destroyed + 2);
  factory->Release();
  EXPECT_EQ(CBaseObject::ObjectsActive(), before);
}

TEST(ClassFactory, AggregationHandsOutTheInnerIdentity)
{
  IClassFactory* factory = Factory(CLSID_Counted);
  IUnknown* outer = factory;  // any IUnknown will do as the outer object here
  IUnknown* inner = nullptr;
  // An aggregated object may be asked only for IUnknown at creation, because the outer object
  // needs the inner identity to control it.
  EXPECT_EQ(factory->CreateInstance(outer, IID_IStream, reinterpret_cast<void**>(&inner)), E_NOINTERFACE);
  ASSERT_EQ(factory->CreateInstance(outer, IID_IUnknown, reinterpret_cast<void**>(&inner)), S_OK);
  // The inner identity answers for itself, not for the outer object.
  IUnknown* again = nullptr;
  ASSERT_EQ(inner->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&again)), S_OK);
  // Had the query gone to the outer object, the factory's pointer would have come back instead.
  EXPECT_EQ(again, inner);
  again->Release();
  // The inner object counts its own references here, so it reaches zero while the outer factory is
  // still alive.
  EXPECT_EQ(inner->Release(), 0u);
  factory->Release();
}

TEST(ClassFactory, ClassObjectLookup)
{
  void* out = reinterpret_cast<void*>(1);
  const GUID absent = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  EXPECT_EQ(GetClassObjectFromTemplates(kTemplates, 3, absent, IID_IClassFactory, &out), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(GetClassObjectFromTemplates(kTemplates, 3, CLSID_Counted, IID_IStream, &out), E_NOINTERFACE);
  EXPECT_EQ(GetClassObjectFromTemplates(kTemplates, 3, CLSID_Counted, IID_IClassFactory, nullptr), E_POINTER);
}

}  // namespace
