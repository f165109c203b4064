// An IDestroy that deletes one object of any class, so that unrelated objects can live in
// one list of IDestroy pointers.
#pragma once

#include "Orchid/Core/Destroy.h"

namespace Orchid {
namespace CoreUtilities {

template <class T>
class TDestroyAdapter : public virtual Core::IDestroy
{
public:
  explicit TDestroyAdapter(T* owned) : object(owned) {}
  ~TDestroyAdapter() override { delete object; }

  TDestroyAdapter(TDestroyAdapter const&) = delete;
  TDestroyAdapter& operator=(TDestroyAdapter const&) = delete;

  T* GetObject() const { return object; }

private:
  T* object;
};

}  // namespace CoreUtilities
}  // namespace Orchid
