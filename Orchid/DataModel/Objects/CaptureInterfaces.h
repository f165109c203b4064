// The interfaces through which every editable quantity of the data model travels: an observable
// value, a capture state (one user gesture) and, for objects, the value's description.
#pragma once

#include "Orchid/Core/Capture.h"
#include "Orchid/Core/Value.h"
#include "Orchid/Core/ValueFactory.h"

namespace Orchid {
namespace DataModel {

template <class T>
class TIConstCaptureValue : public virtual Core::TIConstValue<T>, public virtual Core::IConstCapture
{
};

template <class T>
class TICaptureValue : public virtual Core::TIValue<T>,
                       public virtual TIConstCaptureValue<T>,
                       public virtual Core::ICapture
{
};

// Both GetInfo slots return the same description, which lives as long as the object.
template <class T, class Info>
class TIConstCaptureObject : public virtual TIConstCaptureValue<T>
{
public:
  virtual Info const* GetInfo() const = 0;
  virtual Info const* GetInfo() = 0;
};

template <class T, class Info>
class TICaptureObject : public virtual TIConstCaptureObject<T, Info>, public virtual TICaptureValue<T>
{
};

template <class T>
class TIConstCaptureValueFactory : public virtual Core::TIConstValueFactory<T>, public virtual Core::IConstCapture
{
};

template <class T>
class TICaptureValueFactory : public virtual Core::TIValueFactory<T>,
                              public virtual TIConstCaptureValueFactory<T>,
                              public virtual Core::ICapture
{
};

template <class T, class Info>
class TIConstCaptureObjectFactory : public virtual TIConstCaptureValueFactory<T>
{
public:
  virtual Info const* GetInfo() const = 0;
  virtual Info const* GetInfo() = 0;
};

template <class T, class Info>
class TICaptureObjectFactory : public virtual TIConstCaptureObjectFactory<T, Info>,
                               public virtual TICaptureValueFactory<T>
{
};

namespace Objects {
using DataModel::TICaptureObject;
using DataModel::TICaptureObjectFactory;
using DataModel::TICaptureValue;
using DataModel::TICaptureValueFactory;
using DataModel::TIConstCaptureObject;
using DataModel::TIConstCaptureObjectFactory;
using DataModel::TIConstCaptureValue;
using DataModel::TIConstCaptureValueFactory;
}  // namespace Objects

}  // namespace DataModel
}  // namespace Orchid
