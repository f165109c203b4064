// Writers and readers of the plug-in state's lists: parameter values ("count", "p<i>"), strings
// ("count", "s<i>") and runtime-typed objects ("count", "obj<i>"). Readers never add or remove
// list elements; an entry that cannot be read gives its element the description's default.
#pragma once

#include "Orchid/Audio/Plugin/MTCaptureObjectFactory.h"
#include "Orchid/Audio/Plugin/ParamCaptures.h"
#include "Orchid/CoreUtilities/MessageLog.h"
#include "Orchid/Serialization/EntryNames.h"
#include "Orchid/Serialization/RuntimeDeSerializer.h"
#include "Orchid/Serialization/Serializable.h"
#include "Orchid/Serialization/TypeSerializer.h"

#include <limits>
#include <memory>

namespace Orchid {
namespace Audio {
namespace Plugin {

// The stored value of parameter `index` brought into its description's range; a value that is
// not a finite number takes the default. A change is reported to `log` (may be null).
double LimitStoredParamValue(int index, DataModel::Objects::IConstParamInfo const& info, double value,
                             Core::IMessageLog* log);

// The host adapter's input parameter captures, "Bypass" first, as plain values.
class CInputParamsSerializer : public virtual Serialization::ISerializable
{
public:
  // Values brought into range on reading are reported to `log` (may be null) as warnings.
  explicit CInputParamsSerializer(IParamCaptures& captures, Core::IMessageLog* log = nullptr)
      : m_captures(captures), m_log(log)
  {
  }

  bool SerializeTo(Serialization::IWriteDataStream& stream) const override
  {
    const int count = m_captures.GetCount();
    bool ok = stream.WriteInt("count", count);
    for (int i = 0; i < count; ++i) {
      const double value = m_captures.GetAt(i)->GetValue();
      ok = stream.WriteDouble(Serialization::ItemEntryName("p", i).c_str(), value) && ok;
    }
    return ok;
  }

  // Each parameter as one gesture: the stored value brought into the parameter's range (a value
  // that is not a finite number takes the default), or its default when "p<i>" is missing.
  bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override
  {
    const int count = m_captures.GetCount();
    if (count == 0)
      return true;
    int storedCount = 0;
    stream.ReadInt("count", storedCount);
    for (int i = 0; i < count; ++i) {
      IParamCapture& capture = *m_captures.GetAt(i);
      double value = capture.GetInfo()->GetDefaultValue();
      // A text that is not a number leaves the NaN in place.
      double stored = std::numeric_limits<double>::quiet_NaN();
      if (stream.ReadDouble(Serialization::ItemEntryName("p", i).c_str(), stored))
        value = LimitStoredParamValue(i, *capture.GetInfo(), stored, m_log);
      capture.BeginCapture();
      capture.SetValue(value);
      capture.EndCapture();
    }
    return true;
  }

private:
  IParamCaptures& m_captures;
  Core::IMessageLog* m_log;
};

// Input strings as "s<i>"; an empty list writes nothing.
class CInputStringsSerializer : public Serialization::ISerialize
{
public:
  explicit CInputStringsSerializer(CInputStringFactories const& cells) : m_cells(cells) {}

  bool SerializeTo(Serialization::IWriteDataStream& stream) const override
  {
    const int count = m_cells.GetCount();
    if (count == 0)
      return true;
    bool ok = stream.WriteInt("count", count);
    for (int i = 0; i < count; ++i) {
      std::unique_ptr<char[]> copy(m_cells.GetAt(i)->CreateValue());
      ok = stream.WriteString(Serialization::ItemEntryName("s", i).c_str(), copy ? copy.get() : "") && ok;
    }
    return ok;
  }

private:
  CInputStringFactories const& m_cells;
};

class CInputStringsDeSerializer : public Serialization::IDeSerialize
{
public:
  explicit CInputStringsDeSerializer(CInputStringFactories& cells) : m_cells(cells) {}

  bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override
  {
    for (int i = 0; i < m_cells.GetCount(); ++i) {
      auto& cell = *m_cells.GetAt(i);
      char* text = nullptr;
      if (stream.ReadString(Serialization::ItemEntryName("s", i).c_str(), text)) {
        std::unique_ptr<char[]> owned(text);
        cell.SetValue(text);
      } else {
        cell.SetValue(cell.GetInfo()->GetDefaultValue());
      }
    }
    return true;
  }

private:
  CInputStringFactories& m_cells;
};

// Curves, surfaces or custom properties as runtime-typed "obj<i>" entries.
template <class F>
class TInputObjectsSerializer : public Serialization::ISerialize
{
public:
  explicit TInputObjectsSerializer(F const& cells) : m_cells(cells) {}

  bool SerializeTo(Serialization::IWriteDataStream& stream) const override
  {
    const int count = m_cells.GetCount();
    if (count == 0)
      return true;
    bool ok = stream.WriteInt("count", count);
    for (int i = 0; i < count; ++i) {
      auto copy = std::unique_ptr<std::remove_pointer_t<decltype(m_cells.GetAt(i)->CreateValue())>>(
          m_cells.GetAt(i)->CreateValue());
      ok = Serialization::CTypeSerializer::Serialize(stream, Serialization::ItemEntryName("obj", i).c_str(),
                                                     copy.get()) &&
           ok;
    }
    return ok;
  }

private:
  F const& m_cells;
};

template <class F, class X>
class TInputObjectsDeSerializer : public Serialization::IDeSerialize
{
public:
  explicit TInputObjectsDeSerializer(F& cells) : m_cells(cells) {}

  bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override
  {
    for (int i = 0; i < m_cells.GetCount(); ++i) {
      auto& cell = *m_cells.GetAt(i);
      X* read = nullptr;
      // A stored null counts as unreadable: the writer never stores one.
      if (Serialization::TRuntimeDeSerializer<X>::DeSerializeRequired(
              stream, Serialization::ItemEntryName("obj", i).c_str(), read)) {
        std::unique_ptr<X> owned(read);
        cell.SetValue(*owned);
      } else {
        cell.SetValue(Detail::DefaultOf(*cell.GetInfo()));
      }
    }
    return true;
  }

private:
  F& m_cells;
};

using CInputCurvesSerializer = TInputObjectsSerializer<CInputCurveFactories>;
using CInputSurfacesSerializer = TInputObjectsSerializer<CInputSurfaceFactories>;
using CInputCustomPropertiesSerializer = TInputObjectsSerializer<CInputCustomPropertyFactories>;
using CInputCurvesDeSerializer = TInputObjectsDeSerializer<CInputCurveFactories, Math::IFunction>;
using CInputSurfacesDeSerializer = TInputObjectsDeSerializer<CInputSurfaceFactories, Math::IBinaryFunction>;
using CInputCustomPropertiesDeSerializer =
    TInputObjectsDeSerializer<CInputCustomPropertyFactories, DataModel::Objects::IDynamicPropertyValue>;

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
