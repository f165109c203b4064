// The refresh period of anything that re-reads or republishes periodically (timer proxies,
// batched invokers); 50 ms by default wherever it is implemented.
#pragma once

namespace Orchid {
namespace Core {

class IRefreshTime
{
public:
  virtual void SetRefreshTime(int milliseconds) = 0;
  virtual int GetRefreshTime() const = 0;
  virtual ~IRefreshTime() {}
};

}  // namespace Core

namespace System {
using Core::IRefreshTime;
}  // namespace System
}  // namespace Orchid
