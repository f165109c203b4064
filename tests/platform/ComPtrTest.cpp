/*
 * Follows the reference count of a small COM object while TComPtr adopts, shares, copies, moves,
 * detaches and queries it. The objects live on the stack and record a drop to zero instead of
 * deleting themselves, so their counts stay readable after the last release. Each expected number
 * is the sum of the references held at that point.
 */
#include "com/ComPtr.h"
#include "com/Persist.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// Counts its references; answers IUnknown and IPersist.
class CCounted : public IPersist
{
public:
  STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override
  {
    if (!ppv)
      return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IPersist) {
      *ppv = static_cast<IPersist*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHOD_(ULONG, AddRef)() override { return static_cast<ULONG>(++references); }
  // There is no delete here, as the object is a local variable; destroyed counts how often the
  // references ran out.
  STDMETHOD_(ULONG, Release)() override
  {
    if (--references == 0)
      ++destroyed;
    return static_cast<ULONG>(references);
  }
  STDMETHOD(GetClassID)(CLSID*) override { return E_NOTIMPL; }

  // The initial 1 stands for the creator's reference, which Adopt takes over without adding
  // another.
  int references = 1;
  int destroyed = 0;
};

TEST(ComPtrTest, HoldsExactlyOneReferenceAndReleasesItOnce)
{
  CCounted object;
  {
    TComPtr<CCounted> adopted = TComPtr<CCounted>::Adopt(&object);
    EXPECT_EQ(object.references, 1) << "adopting takes over the caller's reference";
    TComPtr<CCounted> copy = adopted;
    EXPECT_EQ(object.references, 2);
    TComPtr<CCounted> moved = std::move(copy);
    EXPECT_EQ(object.references, 2) << "moving hands the reference on";
    // The emptied source releases nothing when the scope ends.
    EXPECT_FALSE(copy);
    EXPECT_EQ(moved.Get(), &object);
    moved = adopted;
    EXPECT_EQ(object.references, 2) << "assigning the same object keeps the count";
    moved.Reset();
    EXPECT_EQ(object.references, 1);
    moved.Reset();
    EXPECT_EQ(object.references, 1) << "an empty pointer releases nothing";
  }
  // By now only adopted held a reference, and its destructor took the count from 1 to 0.
  EXPECT_EQ(object.references, 0);
  EXPECT_EQ(object.destroyed, 1);

  object.references = 1;
  object.destroyed = 0;
  {
    TComPtr<CCounted> shared = TComPtr<CCounted>::Share(&object);
    EXPECT_EQ(object.references, 2) << "sharing adds a reference of its own";
    CCounted* detached = shared.Detach();
    EXPECT_EQ(detached, &object);
    EXPECT_FALSE(shared);
    // Detach gives up the pointer without releasing it, so the reference that Share added must be
    // returned by hand, from 2 to 1.
    detached->Release();
  }
  EXPECT_EQ(object.references, 1);
}

TEST(ComPtrTest, ReceivingAndQueryingReleaseWhatWasHeld)
{
  CCounted first;
  CCounted second;
  TComPtr<IPersist> held = TComPtr<IPersist>::Adopt(&first);
  // An out-parameter that hands over a reference, as QueryInterface does.
  EXPECT_EQ(second.QueryInterface(IID_IPersist, held.ReceiveVoid()), S_OK);
  // Overwriting the held pointer without this release would leak the first object's reference.
  EXPECT_EQ(first.references, 0) << "the old object is released before the new one arrives";
  EXPECT_EQ(second.references, 2);

  TComPtr<IUnknown> unknown = held.Query<IUnknown>(IID_IUnknown);
  EXPECT_EQ(second.references, 3);
  EXPECT_TRUE(unknown);
  EXPECT_FALSE(held.Query<IUnknown>(IID_IStream)) << "an interface the object lacks gives an empty pointer";
  EXPECT_EQ(second.references, 3);
  // A null source is accepted and gives an empty pointer.
  EXPECT_FALSE(QueryInterfaceOf<IPersist>(nullptr, IID_IPersist));
  TComPtr<IPersist> again = QueryInterfaceOf<IPersist>(unknown.Get(), IID_IPersist);
  EXPECT_EQ(second.references, 4);
  unknown.Reset();
  again.Reset();
  held.Reset();
  // Three holders were reset, from 4 down to 1; what remains is the local object's own initial
  // reference.
  EXPECT_EQ(second.references, 1);
}

}  // namespace
