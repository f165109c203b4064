// A flag telling that a value changed since it was last looked at; nothing is notified.
#pragma once

namespace Orchid {
namespace Core {

class IDirty
{
public:
  virtual bool IsDirty() const = 0;
  virtual void ClearDirty() = 0;
  virtual ~IDirty() = default;
};

class CDirty : public virtual IDirty
{
public:
  CDirty() : dirty(false) {}

  bool IsDirty() const override { return dirty; }
  void ClearDirty() override { dirty = false; }
  virtual void SetDirty() { dirty = true; }

private:
  bool dirty;
};

}  // namespace Core
}  // namespace Orchid
