/*
 * Computes the gain of a filter chain at one frequency as the product of its stage gains, and
 * stores or loads the chain under fixed entry names. Two local adapters present the section list
 * as one nested object; they hold references, so the vector must outlive them. A failed entry does
 * not stop the entries after it, and the result is true only if all succeeded.
 */
#include "Orchid/Audio/DSP/Algorithm/FilterCascadeGainResponse.h"

#include <cstdio>

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Algorithm {

namespace {

// Writer and reader both build their names here, so stored entries match on loading. The longest
// int still fits the 32 characters.
void SectionName(char (&name)[32], int index) { std::snprintf(name, sizeof name, "filter%d", index); }

// The "biquads" entry: "filterCount", then "filter0", "filter1", ...
class CSectionsSerializer : public Serialization::ISerialize
{
public:
  explicit CSectionsSerializer(Core::TDynamicVector<CBiquadGain> const& sections) : m_sections(sections) {}

  bool SerializeTo(Serialization::IWriteDataStream& stream) const override
  {
    const int count = m_sections.GetCount();
    bool ok = stream.WriteInt("filterCount", count);
    for (int i = 0; i < count; ++i) {
      char name[32];
      SectionName(name, i);
      // The call stands left of && so that the remaining sections are still written after a
      // failure.
      ok = stream.WriteObject(name, m_sections[i]) && ok;
    }
    return ok;
  }

private:
  Core::TDynamicVector<CBiquadGain> const& m_sections;
};

class CSectionsDeSerializer : public Serialization::IDeSerialize
{
public:
  explicit CSectionsDeSerializer(Core::TDynamicVector<CBiquadGain>& sections) : m_sections(sections) {}

  bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override
  {
    int count = 0;
    if (!stream.ReadInt("filterCount", count))
      return false;
    // The count comes from outside: a negative or implausible one fails and changes nothing.
    if (count < 0 || count > CFilterCascadeGainResponse::kMaxStoredSections)
      return false;
    // Growing from 2 to 5 sections gives kept = 2 and resets sections 2 to 4; shrinking resets
    // none.
    const int kept = m_sections.GetCount() < count ? m_sections.GetCount() : count;
    m_sections.SetSize(count, true);
    // Sections beyond the old count start as default records.
    for (int i = kept; i < count; ++i)
      m_sections[i] = CBiquadGain();
    bool ok = true;
    for (int i = 0; i < count; ++i) {
      char name[32];
      SectionName(name, i);
      ok = stream.ReadObject(name, m_sections[i]) && ok;
    }
    return ok;
  }

private:
  Core::TDynamicVector<CBiquadGain>& m_sections;
};

}  // namespace

double CFilterCascadeGainResponse::Evaluate(double frequency) const
{
  // An empty cascade without the odd stage has gain 1. An odd stage of 0.5 followed by sections of
  // 0.8 and 0.5 gives 0.2.
  double g = 1.0;
  if (useOddStage)
    g = oddFilter.Evaluate(frequency);
  const int count = biquads.GetCount();
  for (int i = 0; i < count; ++i)
    g = g * biquads[i].Evaluate(frequency);
  return g;
}

bool CFilterCascadeGainResponse::SerializeTo(Serialization::IWriteDataStream& stream) const
{
  const CSectionsSerializer sections(biquads);
  bool ok = stream.WriteObject("biquads", sections);
  ok = stream.WriteBool("useOddStage", useOddStage) && ok;
  ok = stream.WriteObject("oddFilter", oddFilter) && ok;
  return ok;
}

bool CFilterCascadeGainResponse::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
  CSectionsDeSerializer sections(biquads);
  // Values go straight into the members with no rollback, so a false result can leave newly read
  // sections beside an earlier odd stage.
  bool ok = stream.ReadObject("biquads", sections);
  ok = stream.ReadBool("useOddStage", useOddStage) && ok;
  ok = stream.ReadObject("oddFilter", oddFilter) && ok;
  return ok;
}

}  // namespace Algorithm
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
