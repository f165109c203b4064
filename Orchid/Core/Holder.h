// Base classes that hold one object by value. Used as a first base, they build the held object
// before the other bases that refer to it, and destroy it after them.
#pragma once

#include <type_traits>
#include <utility>

namespace Orchid {
namespace Core {

template <class T>
class THolder
{
public:
  THolder() = default;
  THolder(THolder const& other) : m_held(other.m_held) {}
  THolder& operator=(THolder const& other)
  {
    m_held = other.m_held;
    return *this;
  }

  // Builds the held object from the given arguments.
  template <class A, class... Args, class = std::enable_if_t<!std::is_base_of<THolder, std::decay_t<A>>::value>>
  explicit THolder(A&& first, Args&&... rest) : m_held(std::forward<A>(first), std::forward<Args>(rest)...)
  {
  }
  virtual ~THolder() = default;

  T& GetHeld() { return m_held; }
  T const& GetHeld() const { return m_held; }

protected:
  T m_held{};
};

// As THolder; the number tells apart several holders of the same type in one class.
template <class T, int N>
class TRefHolder
{
public:
  TRefHolder() = default;
  TRefHolder(TRefHolder const& other) : m_ref(other.m_ref) {}
  TRefHolder& operator=(TRefHolder const& other)
  {
    m_ref = other.m_ref;
    return *this;
  }

  // Builds the held object from the given arguments.
  template <class A, class... Args, class = std::enable_if_t<!std::is_base_of<TRefHolder, std::decay_t<A>>::value>>
  explicit TRefHolder(A&& first, Args&&... rest) : m_ref(std::forward<A>(first), std::forward<Args>(rest)...)
  {
  }
  virtual ~TRefHolder() = default;

  T& GetRef() { return m_ref; }
  T const& GetRef() const { return m_ref; }

protected:
  T m_ref{};
};

}  // namespace Core
}  // namespace Orchid
