// Value factories: observable values whose getter hands out a new copy, owned by the caller,
// for readers that must keep the value independently of its source.
#pragma once

#include "Orchid/Core/Value.h"

namespace Orchid {
namespace Core {

// The type of a copy handed out by CreateValue: a new text array (freed with array delete) for
// texts, a new object (deleted through its virtual destructor) for object kinds, a plain value
// otherwise.
template <class T>
struct TValueCopy
{
  typedef T Type;
};

template <>
struct TValueCopy<char const*>
{
  typedef char* Type;
};

template <class T>
struct TValueCopy<T const&>
{
  typedef T* Type;
};

template <class T>
class TIConstValueFactory : public virtual IValueChangedEventProvider
{
public:
  typedef typename TValueCopy<T>::Type ValueCopy;
  virtual ValueCopy CreateValue() const = 0;
};

template <class T>
class TIValueFactory : public virtual TIConstValueFactory<T>, public virtual IValueChangedEventProvider
{
public:
  virtual void SetValue(T value) = 0;
};

namespace Detail {

template <class T, class P>
struct TValueCopier
{
  static T Copy(TValue<T, P> const& value) { return value.GetValue(); }
};

template <class P>
struct TValueCopier<char const*, P>
{
  static char* Copy(TValue<char const*, P> const& value) { return TValue<char const*, P>::CopyText(value.GetValue()); }
};

template <class T, class P>
struct TValueCopier<T const&, P>
{
  static T* Copy(TValue<T const&, P> const& value)
  {
    T const* object = value.GetObjectPointer();
    return object ? object->Clone() : nullptr;
  }
};

}  // namespace Detail

template <class T, class TEventProvider = CEventProvider>
class TValueFactory : public virtual TIValueFactory<T>
{
public:
  typedef typename TIConstValueFactory<T>::ValueCopy ValueCopy;

  TValueFactory() = default;
  TValueFactory(TValueFactory const& other)
      : IValueChangedEventProvider(), TIConstValueFactory<T>(), TIValueFactory<T>(), m_value(other.m_value)
  {
  }
  TValueFactory& operator=(TValueFactory const& other)
  {
    m_value = other.m_value;
    return *this;
  }

  IEventProvider* GetValueChangedEvents() const override { return m_value.GetValueChangedEvents(); }
  void SetValue(T value) override { m_value.SetValue(value); }
  ValueCopy CreateValue() const override { return Detail::TValueCopier<T, TEventProvider>::Copy(m_value); }

  // The held value itself, without copying.
  T GetValue() const { return m_value.GetValue(); }
  TValue<T, TEventProvider>& GetInnerValue() { return m_value; }
  TValue<T, TEventProvider> const& GetInnerValue() const { return m_value; }

  // Texts only: adopts text without copying (see TValue<char const*>::SetValueOwned).
  void SetValueOwned(char const* text, std::int32_t owned) { m_value.SetValueOwned(text, owned); }

private:
  TValue<T, TEventProvider> m_value;
};

}  // namespace Core
}  // namespace Orchid
