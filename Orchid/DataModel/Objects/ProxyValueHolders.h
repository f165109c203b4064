// The two copies (published and pending) that a cross-thread value proxy keeps of a plain value.
// Both holders offer the same operations so that the proxy is written once for both kinds.
#pragma once

#include "Orchid/Core/CharString.h"
#include "Orchid/System/CriticalSection.h"

#include <atomic>

namespace Orchid {
namespace DataModel {

// One double, read and written whole without a lock (sequentially consistent: the proxy relies
// on the order of a store and the next load between its two threads).
class CParamFloatValueHolder
{
public:
  typedef double Value;

  double Get() const { return m_value.load(); }
  void Set(double value) { m_value.store(value); }
  // A NaN on either side differs.
  bool Differs(double value) const { return !(Get() == value); }
  // Equal, or both NaN.
  bool Identical(double value) const
  {
    const double held = Get();
    return held == value || (held != held && value != value);
  }
  void Lock() {}
  void Unlock() {}

private:
  std::atomic<double> m_value{0.0};
};

// A text with its own lock; the owner takes the lock around every access from a second thread.
class CStringValueHolder
{
public:
  typedef char const* Value;

  // Never null: an empty text reads as "".
  char const* Get() const { return m_text.CStr(); }
  void Set(char const* text) { m_text = text; }
  // Byte-wise; null equals "".
  bool Differs(char const* text) const { return !m_text.EqualsString(text); }
  bool Identical(char const* text) const { return m_text.EqualsString(text); }
  void Lock() { m_lock.Lock(); }
  void Unlock() { m_lock.Unlock(); }

private:
  Core::CCharString m_text;
  System::CCriticalSection m_lock;
};

}  // namespace DataModel
}  // namespace Orchid
