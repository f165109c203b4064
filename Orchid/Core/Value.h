// Observable values: a value plus the event provider notified when it changes.
//
// A set stores first and notifies afterwards, without argument; listeners read the value back.
// Copies start with no listeners. Nothing here takes a lock: values shared between threads are
// wrapped by their owners.
#pragma once

#include "Orchid/Core/EventProvider.h"
#include "Orchid/Core/Ownership.h"

#include <cstdint>
#include <cstring>

namespace Orchid {
namespace Core {

class IValueChangedEventProvider
{
public:
  // The provider on which value-change listeners are added.
  virtual IEventProvider* GetValueChangedEvents() const = 0;
  virtual ~IValueChangedEventProvider() = default;
};

template <class T>
class TIConstValue : public virtual IValueChangedEventProvider
{
public:
  virtual T GetValue() const = 0;
};

template <class T>
class TIValue : public virtual TIConstValue<T>, public virtual IValueChangedEventProvider
{
public:
  virtual void SetValue(T value) = 0;
};

// Scalars (bool, double, int, enumerations): SetValue stores and notifies only when the new value
// differs; a NaN, old or new, always differs.
template <class T, class TEventProvider = CEventProvider>
class TValue : public virtual TIValue<T>
{
public:
  TValue() : m_value() {}
  explicit TValue(T value) : m_value(value) {}
  TValue(TValue const& other) : IValueChangedEventProvider(), TIConstValue<T>(), TIValue<T>(), m_value(other.m_value) {}
  TValue& operator=(TValue const& other)
  {
    SetValue(other.m_value);
    return *this;
  }

  T GetValue() const override { return m_value; }

  void SetValue(T value) override
  {
    if (m_value == value)  // false for NaN
      return;
    m_value = value;
    m_events.Notify();
  }

  IEventProvider* GetValueChangedEvents() const override { return &m_events; }

protected:
  T m_value;
  mutable TEventProvider m_events;
};

// Text: the value owns its text when the owned flag is 1 (freed with array delete). Null before
// the first set. Equal texts at different addresses count as unchanged.
template <class TEventProvider>
class TValue<char const*, TEventProvider> : public virtual TIValue<char const*>
{
public:
  TValue() = default;
  explicit TValue(char const* text) : m_text(CopyText(text)), m_owned(1) {}
  TValue(TValue const& other)
      : IValueChangedEventProvider(), TIConstValue<char const*>(), TIValue<char const*>(),
        m_text(CopyText(other.m_text)), m_owned(1)
  {
  }
  TValue& operator=(TValue const& other)
  {
    SetValue(other.m_text);
    return *this;
  }
  ~TValue() override { FreeText(); }

  char const* GetValue() const override { return m_text; }

  void SetValue(char const* text) override
  {
    if (SameText(m_text, text))
      return;
    char* copy = CopyText(text);
    FreeText();
    m_text = copy;
    m_owned = 1;
    m_events.Notify();
  }

  // Adopts text without copying; owned 1 means the value frees it. A stored text that is not
  // owned always counts as changed.
  void SetValueOwned(char const* text, std::int32_t owned)
  {
    const bool changed = m_owned != 1 || !SameText(m_text, text);
    if (m_owned == 1 && text != m_text)
      FreeText();
    m_text = text;
    m_owned = owned;
    if (changed)
      m_events.Notify();
  }

  std::int32_t GetOwned() const { return m_owned; }

  IEventProvider* GetValueChangedEvents() const override { return &m_events; }

  // A new array holding a copy of text, or null for null.
  static char* CopyText(char const* text)
  {
    if (!text)
      return nullptr;
    const std::size_t n = std::strlen(text) + 1;
    char* copy = new char[n];
    std::memcpy(copy, text, n);
    return copy;
  }

protected:
  static bool SameText(char const* a, char const* b) { return a == b || (a && b && std::strcmp(a, b) == 0); }

  void FreeText()
  {
    if (m_owned == 1)
      delete[] m_text;
    m_text = nullptr;
  }

  char const* m_text = nullptr;
  std::int32_t m_owned = 0;
  mutable TEventProvider m_events;
};

// Objects with a Clone operation (function objects, dynamic property values): SetValue stores a
// clone, owned, and always notifies. GetValue before the first set is not allowed (owners set a
// value first); GetObjectPointer tells whether there is one.
template <class T, class TEventProvider>
class TValue<T const&, TEventProvider> : public virtual TIValue<T const&>
{
public:
  TValue() : m_object(nullptr, 1) {}
  explicit TValue(T const& value) : m_object(value.Clone(), 1) {}
  TValue(TValue const& other)
      : IValueChangedEventProvider(), TIConstValue<T const&>(), TIValue<T const&>(),
        m_object(other.m_object.Get() ? other.m_object->Clone() : nullptr, 1)
  {
  }
  TValue& operator=(TValue const& other)
  {
    if (this != &other) {
      m_object.Set(other.m_object.Get() ? other.m_object->Clone() : nullptr, 1);
      m_events.Notify();
    }
    return *this;
  }

  T const& GetValue() const override { return *m_object.Get(); }
  T const* GetObjectPointer() const { return m_object.Get(); }

  void SetValue(T const& value) override
  {
    // Cloned before the old object goes: value may be the object held.
    m_object.Set(value.Clone(), 1);
    m_events.Notify();
  }

  IEventProvider* GetValueChangedEvents() const override { return &m_events; }

protected:
  TOwnership<T const> m_object;
  mutable TEventProvider m_events;
};

}  // namespace Core
}  // namespace Orchid
