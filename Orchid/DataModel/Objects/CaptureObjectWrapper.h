// Capture objects that can be detached from the objects they derive their value from.
#pragma once

#include "Orchid/Core/Disconnect.h"
#include "Orchid/DataModel/Objects/CaptureInterfaces.h"

namespace Orchid {
namespace DataModel {

template <class T, class Info>
class TIConstCaptureObjectWrapper : public virtual TIConstCaptureObject<T, Info>, public virtual Core::IDisconnect
{
};

template <class T, class Info>
class TICaptureObjectWrapper : public virtual TIConstCaptureObjectWrapper<T, Info>,
                               public virtual TICaptureObject<T, Info>
{
};

namespace Objects {
using DataModel::TICaptureObjectWrapper;
using DataModel::TIConstCaptureObjectWrapper;
}  // namespace Objects

}  // namespace DataModel
}  // namespace Orchid
