// The interfaces of proxies: capture objects of another object's kind that republish its value
// and capture state on their own terms (another thread, a timer), and publish on request.
#pragma once

#include "Orchid/DataModel/Objects/CaptureInterfaces.h"

namespace Orchid {
namespace DataModel {

class IProxyValueUpdate
{
public:
  // Publishes what the proxy has received from its source since the last publication.
  virtual void UpdateValue() = 0;
  virtual ~IProxyValueUpdate() = default;
};

template <class T, class Info>
class TIConstCaptureObjectProxy : public virtual TIConstCaptureObject<T, Info>, public virtual IProxyValueUpdate
{
};

template <class T, class Info>
class TICaptureObjectProxy : public virtual TIConstCaptureObjectProxy<T, Info>, public virtual TICaptureObject<T, Info>
{
};

namespace Objects {
using DataModel::IProxyValueUpdate;
using DataModel::TICaptureObjectProxy;
using DataModel::TIConstCaptureObjectProxy;
}  // namespace Objects

}  // namespace DataModel
}  // namespace Orchid
