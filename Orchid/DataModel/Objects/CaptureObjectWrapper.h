// A read-only capture object that can be detached from the objects it derives its value from.
#pragma once

#include "Orchid/Core/Disconnect.h"
#include "Orchid/DataModel/Objects/CaptureInterfaces.h"

namespace Orchid
{
namespace DataModel
{

template <class T, class Info>
class TIConstCaptureObjectWrapper : public virtual TIConstCaptureObject<T, Info>, public virtual Core::IDisconnect
{
};

namespace Objects
{
using DataModel::TIConstCaptureObjectWrapper;
} // namespace Objects

} // namespace DataModel
} // namespace Orchid
