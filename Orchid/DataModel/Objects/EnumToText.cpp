/*
 * Translates between the integer values of a parameter and a list of names. The names are numbered
 * upward from m_firstValue, so either direction is a list index shifted by that value. Numbers
 * without a name become a fixed text, and texts that match no name are parsed as integers.
 */
#include "Orchid/DataModel/Objects/EnumToText.h"

#include "Orchid/CoreUtilities/NumberConversion.h"
#include "Orchid/CoreUtilities/StringTokenizer.h"
#include "Orchid/CoreUtilities/TextUtilities.h"
#include "Orchid/DataModel/Objects/ParamKind.h"

#include <cstring>

namespace Orchid {
namespace DataModel {
namespace Objects {

namespace {

Core::CCharString const& OutOfBoundsText()
{
  static Core::CCharString const text("Out Of Bounds");
  return text;
}

std::vector<Core::CCharString> SplitItems(char const* items)
{
  std::vector<Core::CCharString> result;
  Core::CCharString source(items);
  CoreUtilities::CStringTokenizer tokenizer(source);
  for (tokenizer.Reset(); !tokenizer.IsDone(); tokenizer.Next())
    result.push_back(tokenizer.GetPiece());
  return result;
}

}  // namespace

CEnumToText::CEnumToText(char const* items, int firstValue) : m_items(SplitItems(items)), m_firstValue(firstValue) {}

void CEnumToText::SetItems(char const* items, int firstValue)
{
  m_items = SplitItems(items);
  m_firstValue = firstValue;
}

void CEnumToText::ValueToText(double value, char*& text) const
{
  // Adding 0.5 rounds to the nearest value: 1.6 becomes 2.1 and then 2, the third item when the
  // first value is 0. The subtraction is done in long long because the difference of two ints may
  // not fit in int.
  long long const index =
      static_cast<long long>(CoreUtilities::TruncateToInt(value + 0.5)) - static_cast<long long>(m_firstValue);
  if (index >= 0 && index < static_cast<long long>(m_items.size()))
    text = m_items[static_cast<std::size_t>(index)].Duplicate();
  else
    text = OutOfBoundsText().Duplicate();
}

bool CEnumToText::TextToValue(char const* text, double& value) const
{
  if (text != nullptr) {
    // With equal names the first one wins: in "A;B;A" the text "A" gives the first value.
    for (std::size_t i = 0; i < m_items.size(); ++i) {
      if (std::strcmp(m_items[i].CStr(), text) == 0) {
        value = static_cast<double>(m_firstValue) + static_cast<double>(i);
        return true;
      }
    }
  }
  // Null text ends up here too. Names were tried first, so an item called "7" takes precedence
  // over the number 7.
  return CoreUtilities::ParseNumber(Integer, text, value);
}

IParamValueToText* CEnumToText::Clone() const { return new CEnumToText(*this); }

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
