// Names for the integer values of a switch parameter ("Off;On", "Stereo;Mid-Side").
#pragma once

#include "Orchid/Core/CharString.h"
#include "Orchid/DataModel/Objects/ParamValueToText.h"

#include <vector>

namespace Orchid {
namespace DataModel {
namespace Objects {

class CEnumToText : public virtual IParamValueToText
{
public:
  // `items` is split at ';'; every name, an empty one included, stands for one value, the first
  // for `firstValue`.
  CEnumToText(char const* items, int firstValue = 0);
  CEnumToText(CEnumToText const& other) = default;
  CEnumToText& operator=(CEnumToText const&) = delete;

  // A value outside the list gives "Out Of Bounds".
  void ValueToText(double value, char*& text) const override;
  // An item name (exact, case-sensitive) or else an integer.
  bool TextToValue(char const* text, double& value) const override;
  IParamValueToText* Clone() const override;

  void SetItems(char const* items, int firstValue);

  int GetItemCount() const { return static_cast<int>(m_items.size()); }
  char const* GetItem(int index) const { return m_items[static_cast<std::size_t>(index)].CStr(); }
  int GetFirstValue() const { return m_firstValue; }

private:
  std::vector<Core::CCharString> m_items;
  int m_firstValue;
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
