// Iterators over elements seen through an interface. They are allocated by whoever creates them
// and deleted by the caller. A cursor at the end (IsDone true) has no current element.
#pragma once

#include "Orchid/Core/Ownership.h"

namespace Orchid {
namespace Core {

template <class T>
class IConstIterator
{
public:
  virtual bool IsDone() const = 0;
  virtual void ToEnd() = 0;
  virtual void ToFirst() = 0;
  // No effect at the end.
  virtual void Next() = 0;
  virtual T const* Current() const = 0;
  virtual ~IConstIterator() = default;
};

template <class T>
class IIterator : public virtual IConstIterator<T>
{
public:
  using IConstIterator<T>::Current;
  virtual T* Current() = 0;
};

template <class T>
class TIConst2WaysIterator : public virtual IConstIterator<T>
{
public:
  virtual void ToLast() = 0;
  // From the first element it goes to the end, which ends a backward walk.
  virtual void Previous() = 0;
};

template <class T>
class I2WaysIterator : public virtual IIterator<T>, public virtual TIConst2WaysIterator<T>
{
public:
  using IIterator<T>::Current;
};

// Converters from a container's element to the element interface.
template <class T, class TElement = TOwnership<T>*>
struct TOwnershipToRefConverter
{
  static T* Convert(TElement const& element) { return element ? element->Get() : nullptr; }
};

template <class T>
struct TAddressConverter
{
  template <class TElement>
  static T* Convert(TElement& element)
  {
    return &element;
  }
};

template <class T>
struct TPointerConverter
{
  template <class TElement>
  static T* Convert(TElement const& element)
  {
    return element;
  }
};

// A read-only forward iterator over a standard container; it starts at the first element.
template <class T, class TList, class TConverter = TAddressConverter<T const>>
class TStdConstIterator : public virtual IConstIterator<T>
{
public:
  explicit TStdConstIterator(TList const& list) : m_list(list), m_cursor(list.begin()) {}

  bool IsDone() const override { return m_cursor == m_list.end(); }
  void ToEnd() override { m_cursor = m_list.end(); }
  void ToFirst() override { m_cursor = m_list.begin(); }
  void Next() override
  {
    if (m_cursor != m_list.end())
      ++m_cursor;
  }
  T const* Current() const override { return IsDone() ? nullptr : TConverter::Convert(*m_cursor); }

private:
  TList const& m_list;
  typename TList::const_iterator m_cursor;
};

// A two-way iterator over a standard list; it starts at the first element.
template <class T, class TList, class TConverter = TAddressConverter<T>>
class TStd2WaysIterator : public virtual I2WaysIterator<T>
{
public:
  explicit TStd2WaysIterator(TList& list) : m_list(list), m_cursor(list.begin()) {}

  bool IsDone() const override { return m_cursor == m_list.end(); }
  void ToEnd() override { m_cursor = m_list.end(); }
  void ToFirst() override { m_cursor = m_list.begin(); }
  void ToLast() override
  {
    m_cursor = m_list.end();
    if (m_cursor != m_list.begin())
      --m_cursor;
  }
  void Next() override
  {
    if (m_cursor != m_list.end())
      ++m_cursor;
  }
  void Previous() override
  {
    if (m_cursor == m_list.end())
      return;
    if (m_cursor == m_list.begin())
      m_cursor = m_list.end();
    else
      --m_cursor;
  }
  T const* Current() const override { return IsDone() ? nullptr : TConverter::Convert(*m_cursor); }
  T* Current() override { return IsDone() ? nullptr : TConverter::Convert(*m_cursor); }

private:
  TList& m_list;
  typename TList::iterator m_cursor;
};

}  // namespace Core

// The iterator family is also known under the containers' namespace.
namespace Containers {
using Core::I2WaysIterator;
using Core::IConstIterator;
using Core::IIterator;
using Core::TAddressConverter;
using Core::TIConst2WaysIterator;
using Core::TOwnershipToRefConverter;
using Core::TPointerConverter;
using Core::TStd2WaysIterator;
using Core::TStdConstIterator;
}  // namespace Containers

}  // namespace Orchid
