/*
 * Gives presets and preset lists their ownership rules: a preset holds private copies of its
 * texts, and a list deletes the presets it points to.
 */
#include "Orchid/Audio/DSP/LegacyPresets.h"

#include <cstring>

namespace Orchid {
namespace Audio {
namespace DSP {

namespace {

// Null stays null, so a missing text remains distinct from an empty one. The caller must release
// the result with delete[].
char* CopyText(char const* text)
{
  if (text == nullptr)
    return nullptr;
  const std::size_t n = std::strlen(text) + 1;
  char* copy = new char[n];
  std::memcpy(copy, text, n);
  return copy;
}

}  // namespace

CLegacyPreset::CLegacyPreset(std::int32_t type, char const* name, char const* text,
                             IConstValueVector<double> const& values)
    : m_type(type), m_name(CopyText(name)), m_text(CopyText(text)), m_values(values)
{
}

// Sharing the pointers instead would make both destructors delete the same texts.
CLegacyPreset::CLegacyPreset(CLegacyPreset const& other)
    : ILegacyPreset(), m_type(other.m_type), m_name(CopyText(other.m_name)), m_text(CopyText(other.m_text)),
      m_values(other.m_values)
{
}

CLegacyPreset::~CLegacyPreset()
{
  delete[] m_name;
  delete[] m_text;
}

CLegacyPresets::~CLegacyPresets()
{
  for (std::int32_t i = 0; i < m_count; ++i)
    delete m_presets[i];
  delete[] m_presets;
  m_count = 0;
}

CLegacyPresets const& CLegacyPresets::GetEmpty()
{
  static const CLegacyPresets empty;
  return empty;
}

}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
