// The three trivial function objects: a number, a flat curve and a flat surface, each holding
// one double stored as "value".
#pragma once

#include "Orchid/Math/IBinaryFunction.h"
#include "Orchid/Math/IConstant.h"
#include "Orchid/Math/IFunction.h"

namespace Orchid {
namespace Math {

// A bare number behind the IConstant interface, for places that need a value without an argument.
// The value can change after construction, so a holder that needs it fixed should keep a clone.
class CConstant : public virtual IConstant
{
public:
  // Gives the same id as GetTypeId, but without needing an object.
  static constexpr const char* kClassId = Ids::CConstant;

  explicit CConstant(double value = 0.0) : value(value) {}
  // Copies the number alone; the virtual base is default-constructed.
  CConstant(const CConstant& other) : value(other.value) {}

  double GetValue() const override { return value; }
  void SetValue(double v) { value = v; }
  // Returns a new heap object that the caller must delete; later SetValue calls on either object
  // do not affect the other.
  IConstant* Clone() const override { return new CConstant(*this); }
  const char* GetTypeId() const override { return Ids::CConstant; }
  bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
  bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
  double value;
};

// A curve with the same height everywhere: with value 3, Evaluate gives 3 for any x. SetValue
// moves the whole curve at once.
class CConstantFunction : public virtual IFunction
{
public:
  static constexpr const char* kClassId = Ids::CConstantFunction;

  explicit CConstantFunction(double value = 0.0) : value(value) {}
  CConstantFunction(const CConstantFunction& other) : value(other.value) {}

  // Ignores x, NaN and infinities included.
  double Evaluate(double) const override { return value; }
  double GetValue() const { return value; }
  void SetValue(double v) { value = v; }
  IFunction* Clone() const override { return new CConstantFunction(*this); }
  const char* GetTypeId() const override { return Ids::CConstantFunction; }
  bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
  bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
  double value;
};

// The two-argument counterpart of CConstantFunction, usable wherever an IBinaryFunction is
// expected.
class CConstantBinaryFunction : public virtual IBinaryFunction
{
public:
  static constexpr const char* kClassId = Ids::CConstantBinaryFunction;

  explicit CConstantBinaryFunction(double value = 0.0) : value(value) {}
  CConstantBinaryFunction(const CConstantBinaryFunction& other) : value(other.value) {}

  // Neither argument is read, so a NaN in x or y does not reach the result.
  double Evaluate(double, double) const override { return value; }
  double GetValue() const { return value; }
  void SetValue(double v) { value = v; }
  IBinaryFunction* Clone() const override { return new CConstantBinaryFunction(*this); }
  const char* GetTypeId() const override { return Ids::CConstantBinaryFunction; }
  bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
  bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
  double value;
};

}  // namespace Math
}  // namespace Orchid
