// Built-in presets of an older form: named vectors of parameter values.
#pragma once

#include "Orchid/Audio/DSP/ParamsValues.h"

#include <cstdint>

namespace Orchid {
namespace Audio {
namespace DSP {

class ILegacyPreset
{
public:
  // 0: the values of the input parameters in order; 1: non-zero values select parameters to
  // randomise.
  virtual std::int32_t GetType() const = 0;
  virtual char const* GetName() const = 0;
  virtual char const* GetText() const = 0;
  virtual IConstValueVector<double> const& GetValues() const = 0;
  virtual ~ILegacyPreset() = default;
};

class CLegacyPreset : public ILegacyPreset
{
public:
  CLegacyPreset(std::int32_t type, char const* name, char const* text, IConstValueVector<double> const& values);
  CLegacyPreset(CLegacyPreset const& other);
  CLegacyPreset& operator=(CLegacyPreset const&) = delete;
  ~CLegacyPreset() override;

  std::int32_t GetType() const override { return m_type; }
  char const* GetName() const override { return m_name; }
  char const* GetText() const override { return m_text; }
  IConstValueVector<double> const& GetValues() const override { return m_values; }

private:
  std::int32_t m_type;
  char* m_name;
  char* m_text;
  CParamsValues m_values;
};

class ILegacyPresets
{
public:
  virtual std::int32_t GetCount() const = 0;
  virtual std::int32_t GetReserved() const = 0;
  // index within 0 .. count - 1; not tested.
  virtual ILegacyPreset* GetAt(std::int32_t index) const = 0;
  virtual ~ILegacyPresets() = default;
};

// Empty in this system; nothing adds presets to a list.
class CLegacyPresets : public ILegacyPresets
{
public:
  CLegacyPresets() = default;
  CLegacyPresets(CLegacyPresets const&) = delete;
  CLegacyPresets& operator=(CLegacyPresets const&) = delete;
  ~CLegacyPresets() override;

  std::int32_t GetCount() const override { return m_count; }
  std::int32_t GetReserved() const override { return m_reserved; }
  ILegacyPreset* GetAt(std::int32_t index) const override { return m_presets[index]; }

  // The empty list that filters without presets share.
  static CLegacyPresets const& GetEmpty();

protected:
  ILegacyPreset** m_presets = nullptr;
  std::int32_t m_count = 0;
  std::int32_t m_reserved = 0;
};

}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
