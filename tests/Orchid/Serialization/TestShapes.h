// Small serialisable fixtures: a plain value object and a runtime-typed shape family that the
// global object-factory registry can create.
#pragma once

#include "Orchid/Core/CharString.h"
#include "Orchid/Runtime/ObjectsFactory.h"
#include "Orchid/Serialization/Serializable.h"

#include <functional>
#include <memory>

namespace TestShapes {

using Orchid::Serialization::IDeSerialize;
using Orchid::Serialization::IReadDataStream;
using Orchid::Serialization::ISerializable;
using Orchid::Serialization::ITypeSerializable;
using Orchid::Serialization::IWriteDataStream;

// Writes whatever entries its function writes: builds nested entries, also malformed ones.
class CWriteWith : public Orchid::Serialization::ISerialize
{
public:
  explicit CWriteWith(std::function<void(IWriteDataStream&)> write) : m_write(std::move(write)) {}
  bool SerializeTo(IWriteDataStream& stream) const override
  {
    m_write(stream);
    return true;
  }

private:
  std::function<void(IWriteDataStream&)> m_write;
};

// Writes "x" (Int), "y" (Double) and "label" (String); reads all three or none.
class CPoint : public virtual ISerializable
{
public:
  CPoint(int x = 0, double y = 0.0, const char* label = "") : x(x), y(y), label(label) {}

  bool SerializeTo(IWriteDataStream& stream) const override
  {
    const bool a = stream.WriteInt("x", x);
    const bool b = stream.WriteDouble("y", y);
    const bool c = stream.WriteString("label", label.CStr());
    return a && b && c;
  }

  bool DeSerializeFrom(const IReadDataStream& stream) override
  {
    int newX = 0;
    double newY = 0.0;
    char* text = nullptr;
    if (!stream.ReadInt("x", newX) || !stream.ReadDouble("y", newY) || !stream.ReadString("label", text))
      return false;
    const std::unique_ptr<char[]> owned(text);
    x = newX;
    y = newY;
    label = owned.get();
    return true;
  }

  bool operator==(const CPoint& other) const { return x == other.x && y == other.y && label == other.label; }

  int x;
  double y;
  Orchid::Core::CCharString label;
};

class IShape : public ITypeSerializable
{
public:
  static constexpr const char* kInterfaceId = "{0B7D5E21-4C8A-4F3E-9D16-7A2C5B8E0F43}";
  virtual double Area() const = 0;
};

// Writes "radius"; fails to read without it. Counts live instances to catch leaks and
// double deletes.
class CCircle : public IShape
{
public:
  static constexpr const char* kClassId = "{3F9A1C64-8B2D-4E57-A0C3-6D1E9B4F2A85}";
  static inline int live = 0;
  static inline int made = 0;

  explicit CCircle(double radius = 1.0) : radius(radius) { ++live, ++made; }
  CCircle(const CCircle& other) : radius(other.radius) { ++live, ++made; }
  ~CCircle() override { --live; }

  const char* GetTypeId() const override { return kClassId; }
  double Area() const override { return 3.0 * radius * radius; }
  bool SerializeTo(IWriteDataStream& stream) const override { return stream.WriteDouble("radius", radius); }
  bool DeSerializeFrom(const IReadDataStream& stream) override { return stream.ReadDouble("radius", radius); }

  double radius;
};

// Registered only as itself, never as IShape.
class CSquare : public IShape
{
public:
  static constexpr const char* kClassId = "{A5C2E8B1-7D34-4F69-8E0B-1C9F3D6A2B74}";

  const char* GetTypeId() const override { return kClassId; }
  double Area() const override { return side * side; }
  bool SerializeTo(IWriteDataStream& stream) const override { return stream.WriteDouble("side", side); }
  bool DeSerializeFrom(const IReadDataStream& stream) override { return stream.ReadDouble("side", side); }

  double side = 2.0;
};

// A class that reports no type id and therefore cannot be recreated.
class CAnonymous : public IShape
{
public:
  const char* GetTypeId() const override { return nullptr; }
  double Area() const override { return 0.0; }
  bool SerializeTo(IWriteDataStream& stream) const override { return stream.WriteInt("n", 1); }
  bool DeSerializeFrom(const IReadDataStream&) override { return true; }
};

// Registers the fixtures in the process-wide registry once, in a fixed order.
inline void RegisterShapes()
{
  static const bool done = [] {
    Orchid::Runtime::TStaticFactory<CCircle>::Register();
    Orchid::Runtime::TStaticFactory<CCircle, IShape>::Register();
    Orchid::Runtime::TStaticFactory<CSquare>::Register();
    return true;
  }();
  (void)done;
}

}  // namespace TestShapes
