// A test curve that counts its live instances, to see who deletes what.
#pragma once

#include "Orchid/Math/Constant.h"

namespace MathTest {

class CCountedFunction : public Orchid::Math::CConstantFunction
{
public:
  CCountedFunction(double value, int& live) : Orchid::Math::CConstantFunction(value), live(live) { ++live; }
  CCountedFunction(const CCountedFunction& other) : Orchid::Math::CConstantFunction(other), live(other.live) { ++live; }
  ~CCountedFunction() override { --live; }
  Orchid::Math::IFunction* Clone() const override { return new CCountedFunction(*this); }

private:
  int& live;
};

}  // namespace MathTest
