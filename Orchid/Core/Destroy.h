// Uniform destruction of heterogeneous objects, and untyped access to a held object.
#pragma once

namespace Orchid {
namespace Core {

// Anything that can be destroyed through its virtual destructor.
class IDestroy
{
public:
  virtual ~IDestroy() = default;
};

// A holder of one object, reachable as an untyped pointer.
class IVoid : public virtual IDestroy
{
public:
  virtual void const* GetPointer() const = 0;
  virtual void* GetPointer() = 0;
};

}  // namespace Core
}  // namespace Orchid
