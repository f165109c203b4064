// Setting and getting one typed value without knowing the holder's class.
#pragma once

#include "Orchid/Serialization/Serializable.h"

namespace Orchid {
namespace Serialization {

// Each getter returns false, and leaves its output unchanged, when the stored kind (or, for the
// number kinds, the stored size) does not match or nothing is stored. Texts and byte blocks
// handed out are new arrays that the caller frees with array delete.
class IConstDataHolder
{
public:
  virtual bool GetObject(IDeSerialize& target) const = 0;
  virtual bool GetData(unsigned char*& data, int& size) const = 0;
  virtual bool GetString(char*& text) const = 0;
  virtual bool GetDouble(double& value) const = 0;
  virtual bool GetFloat(float& value) const = 0;
  virtual bool GetInt(int& value) const = 0;
  virtual bool GetBool(bool& value) const = 0;
  virtual ~IConstDataHolder() {}
};

// Each setter replaces the current value.
class IDataHolder : public virtual IConstDataHolder
{
public:
  virtual bool SetObject(const ISerialize& object) = 0;
  virtual bool SetData(const unsigned char* data, int size) = 0;
  virtual bool SetString(const char* text) = 0;
  virtual bool SetDouble(const double& value) = 0;
  virtual bool SetFloat(const float& value) = 0;
  virtual bool SetInt(const int& value) = 0;
  virtual bool SetBool(const bool& value) = 0;
  ~IDataHolder() override {}
};

}  // namespace Serialization
}  // namespace Orchid
