// Cells through which the DSP object's strings, curves, surfaces and custom properties cross
// between the streaming thread and the editor: each holds a description copy and the current
// value under a lock lent by its owner; readers take copies of their own.
#pragma once

#include "Orchid/Containers/Vectors.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/Core/Ownership.h"
#include "Orchid/Core/Value.h"
#include "Orchid/DataModel/Objects/CaptureInterfaces.h"
#include "Orchid/DataModel/Objects/CurveInfo.h"
#include "Orchid/DataModel/Objects/CustomPropertyInfo.h"
#include "Orchid/DataModel/Objects/DynamicPropertyValue.h"
#include "Orchid/DataModel/Objects/StringInfo.h"
#include "Orchid/DataModel/Objects/SurfaceInfo.h"
#include "Orchid/Math/IBinaryFunction.h"
#include "Orchid/Math/IFunction.h"
#include "Orchid/System/Lock.h"
#include "Orchid/System/MTEventProvider.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <vector>

namespace Orchid {
namespace Audio {
namespace Plugin {

namespace Detail {

// The value of a cell: an owned copy, or a borrowed object of the DSP.
template <class T>
class TCellHolder;

template <>
class TCellHolder<char const*>
{
public:
  TCellHolder() = default;
  TCellHolder(TCellHolder const&) = delete;
  TCellHolder& operator=(TCellHolder const&) = delete;
  ~TCellHolder() { Free(); }

  // Copies only when the text differs (a null text differs from any other).
  void Store(char const* text)
  {
    if (m_text == text || (m_text != nullptr && text != nullptr && std::strcmp(m_text, text) == 0))
      return;
    char* copy = Core::TValue<char const*>::CopyText(text);
    Free();
    m_text = copy;
    m_owned = true;
  }
  void Borrow(char const* text)
  {
    if (text != m_text)
      Free();
    m_text = text;
    m_owned = false;
  }
  char* Copy() const { return Core::TValue<char const*>::CopyText(m_text); }
  char const* Get() const { return m_text; }
  bool HasValue() const { return true; }

private:
  void Free()
  {
    if (m_owned)
      delete[] m_text;
    m_text = nullptr;
    m_owned = false;
  }

  char const* m_text = nullptr;
  bool m_owned = false;
};

template <class X>
class TCellHolder<X const&>
{
public:
  void Store(X const& value) { m_object.Set(value.Clone(), 1); }
  void Borrow(X const& value) { m_object.Set(&value, 0); }
  X* Copy() const { return m_object.Get() != nullptr ? m_object->Clone() : nullptr; }
  X const& Get() const { return *m_object.Get(); }
  bool HasValue() const { return m_object.Get() != nullptr; }

private:
  Core::TOwnership<X const> m_object{nullptr, 1};
};

inline char const* DefaultOf(DataModel::Objects::IConstStringInfo const& info) { return info.GetDefaultValue(); }
inline Math::IFunction const& DefaultOf(DataModel::Objects::IConstCurveInfo const& info)
{
  return *info.GetDefaultCurve();
}
inline Math::IBinaryFunction const& DefaultOf(DataModel::Objects::IConstSurfaceInfo const& info)
{
  return *info.GetDefaultSurface();
}
inline DataModel::Objects::IDynamicPropertyValue const&
DefaultOf(DataModel::Objects::IConstCustomPropertyInfo const& info)
{
  return *info.GetDefaultValue();
}

}  // namespace Detail

// One cell. The value is read and written under the lock; value-changed listeners run after the
// lock is released. Capture state is driven from the editor's thread only and takes no lock.
template <class T, class I, class C>
class TMTCaptureObjectFactory : public virtual DataModel::TICaptureObjectFactory<T, I>, public virtual System::ILock
{
public:
  using ValueCopy = typename Core::TIConstValueFactory<T>::ValueCopy;

  TMTCaptureObjectFactory() = default;
  TMTCaptureObjectFactory(TMTCaptureObjectFactory const&) = delete;
  TMTCaptureObjectFactory& operator=(TMTCaptureObjectFactory const&) = delete;

  Core::IEventProvider* GetValueChangedEvents() const override { return &m_valueEvents; }

  ValueCopy CreateValue() const override
  {
    LockScope scope(m_lock);
    return m_value.Copy();
  }

  Core::IEventProvider* GetBeginCaptureEvents() const override { return &m_beginEvents; }
  Core::IEventProvider* GetEndCaptureEvents() const override { return &m_endEvents; }
  bool IsCaptured() const override { return m_captured.load(std::memory_order_relaxed); }

  I const* GetInfo() const override { return &m_description; }
  I const* GetInfo() override { return &m_description; }

  // Notifies also when the stored value did not differ.
  void SetValue(T value) override
  {
    {
      LockScope scope(m_lock);
      m_value.Store(value);
      m_changed.store(true, std::memory_order_relaxed);
    }
    m_valueEvents.Notify();
  }

  void BeginCapture() override
  {
    if (IsCaptured())
      return;
    m_captured.store(true, std::memory_order_relaxed);
    m_beginEvents.Notify();
  }

  void EndCapture() override
  {
    if (!IsCaptured())
      return;
    m_captured.store(false, std::memory_order_relaxed);
    m_endEvents.Notify();
  }

  void Lock() override
  {
    if (m_lock != nullptr)
      m_lock->Lock();
  }
  void Unlock() override
  {
    if (m_lock != nullptr)
      m_lock->Unlock();
  }

  // For the owning collection and the internals, which hold the direction's lock.
  void SetDescription(I const& description) { m_description = description; }
  // Set once, after the cell got its first value.
  void SetLock(System::ILock* lock) { m_lock = lock; }
  C& GetDescription() { return m_description; }
  bool IsChanged() const { return m_changed.load(std::memory_order_relaxed); }
  void SetChanged(bool changed) { m_changed.store(changed, std::memory_order_relaxed); }
  // The held value in place; only while holding the lock, and only when HasValue.
  Detail::TCellHolder<T>& GetHolder() { return m_value; }
  void NotifyValueChanged() { m_valueEvents.Notify(); }

private:
  class LockScope
  {
  public:
    explicit LockScope(System::ILock* lock) : m_held(lock)
    {
      if (m_held)
        m_held->Lock();
    }
    ~LockScope()
    {
      if (m_held)
        m_held->Unlock();
    }
    LockScope(LockScope const&) = delete;
    LockScope& operator=(LockScope const&) = delete;

  private:
    System::ILock* m_held;
  };

  Detail::TCellHolder<T> m_value;
  System::ILock* m_lock = nullptr;
  C m_description;
  // The streaming thread tells value changes while the editor's thread adds and removes its
  // proxies' listeners.
  mutable System::CMTEventProvider m_valueEvents;
  mutable System::CMTEventProvider m_beginEvents;
  mutable System::CMTEventProvider m_endEvents;
  std::atomic<bool> m_captured{false};
  std::atomic<bool> m_changed{true};
};

// The cells of one kind, in the order of the descriptions; the count is fixed at construction.
template <class T, class I, class C, class E>
class TMTCaptureObjectFactoriesBase : public virtual Containers::IVector<E>
{
public:
  using CCell = TMTCaptureObjectFactory<T, I, C>;

  std::int32_t GetCount() const override { return static_cast<std::int32_t>(m_cells.size()); }
  E const* GetAt(std::int32_t index) const override { return m_cells[static_cast<std::size_t>(index)].get(); }
  E* GetAt(std::int32_t index) override { return m_cells[static_cast<std::size_t>(index)].get(); }
  CCell& GetCell(std::int32_t index) { return *m_cells[static_cast<std::size_t>(index)]; }

protected:
  CCell& AddCell()
  {
    m_cells.push_back(std::make_unique<CCell>());
    return *m_cells.back();
  }

private:
  std::vector<std::unique_ptr<CCell>> m_cells;
};

// Input cells, writable by the editor and the state reader; each starts at its description's
// default value.
template <class T, class I, class C>
class TMTCaptureObjectFactories : public TMTCaptureObjectFactoriesBase<T, I, C, DataModel::TICaptureObjectFactory<T, I>>
{
public:
  TMTCaptureObjectFactories(Containers::IConstVector<I> const& descriptions, System::ILock* lock)
  {
    for (std::int32_t i = 0; i < descriptions.GetCount(); ++i) {
      auto& cell = this->AddCell();
      cell.SetDescription(*descriptions.GetAt(i));
      cell.SetValue(Detail::DefaultOf(*cell.GetInfo()));
      cell.SetLock(lock);
    }
  }
};

// Output cells, read-only to their users; each points at the DSP's own output object.
template <class T, class I, class C>
class TConstMTCaptureObjectFactories
    : public TMTCaptureObjectFactoriesBase<T, I, C, DataModel::TIConstCaptureObjectFactory<T, I>>
{
public:
  TConstMTCaptureObjectFactories(Containers::IConstVector<I> const& descriptions,
                                 Containers::IConstValueVector<T> const& values, System::ILock* lock)
  {
    const std::int32_t n = descriptions.GetCount() < values.GetCount() ? descriptions.GetCount() : values.GetCount();
    for (std::int32_t i = 0; i < n; ++i) {
      auto& cell = this->AddCell();
      cell.SetDescription(*descriptions.GetAt(i));
      cell.GetHolder().Borrow(values.GetAt(i));
      cell.SetChanged(true);
      cell.SetLock(lock);
    }
  }
};

using CInputStringFactories =
    TMTCaptureObjectFactories<char const*, DataModel::Objects::IConstStringInfo, DataModel::Objects::CStringInfo>;
using CInputCurveFactories = TMTCaptureObjectFactories<Math::IFunction const&, DataModel::Objects::IConstCurveInfo,
                                                       DataModel::Objects::CCurveInfo>;
using CInputSurfaceFactories =
    TMTCaptureObjectFactories<Math::IBinaryFunction const&, DataModel::Objects::IConstSurfaceInfo,
                              DataModel::Objects::CSurfaceInfo>;
using CInputCustomPropertyFactories =
    TMTCaptureObjectFactories<DataModel::Objects::IDynamicPropertyValue const&,
                              DataModel::Objects::IConstCustomPropertyInfo, DataModel::Objects::CCustomPropertyInfo>;
using COutputStringFactories =
    TConstMTCaptureObjectFactories<char const*, DataModel::Objects::IConstStringInfo, DataModel::Objects::CStringInfo>;
using COutputCurveFactories =
    TConstMTCaptureObjectFactories<Math::IFunction const&, DataModel::Objects::IConstCurveInfo,
                                   DataModel::Objects::CCurveInfo>;
using COutputSurfaceFactories =
    TConstMTCaptureObjectFactories<Math::IBinaryFunction const&, DataModel::Objects::IConstSurfaceInfo,
                                   DataModel::Objects::CSurfaceInfo>;
using COutputCustomPropertyFactories = TConstMTCaptureObjectFactories<DataModel::Objects::IDynamicPropertyValue const&,
                                                                      DataModel::Objects::IConstCustomPropertyInfo,
                                                                      DataModel::Objects::CCustomPropertyInfo>;

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
