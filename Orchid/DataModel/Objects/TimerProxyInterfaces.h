// The interfaces of timer proxies: proxies that publish their source's changes on a timer, at a
// refresh period that can be set.
#pragma once

#include "Orchid/DataModel/Objects/ProxyValueUpdate.h"
#include "Orchid/System/RefreshTime.h"

namespace Orchid {
namespace DataModel {

template <class T, class Info>
class TIConstCaptureObjectTimerProxy : public virtual TIConstCaptureObjectProxy<T, Info>,
                                       public virtual Core::IRefreshTime
{
};

template <class T, class Info>
class TICaptureObjectTimerProxy : public virtual TIConstCaptureObjectTimerProxy<T, Info>,
                                  public virtual TICaptureObjectProxy<T, Info>
{
};

// Timer proxies publish at least this often apart: a period below it (0 or negative from a
// skin included) is raised to it.
inline constexpr int kMinTimerProxyPeriodMs = 10;
inline constexpr int kDefaultTimerProxyPeriodMs = 50;

inline int ClampTimerProxyPeriod(int milliseconds)
{
  return milliseconds < kMinTimerProxyPeriodMs ? kMinTimerProxyPeriodMs : milliseconds;
}

namespace Objects {
using DataModel::TICaptureObjectTimerProxy;
using DataModel::TIConstCaptureObjectTimerProxy;
}  // namespace Objects

}  // namespace DataModel
}  // namespace Orchid
