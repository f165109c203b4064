// The exposure filter of a skin model: exact names and "*" patterns, only ever added to.
#pragma once

#include "Orchid/Core/CharString.h"
#include "Orchid/SkinEngine/Model/ISkinModelExposure.h"

#include <cstring>
#include <set>
#include <unordered_set>

namespace Orchid {
namespace SkinEngine {

class CSkinModelExposure : public virtual ISkinModelExposure
{
public:
  void AddExposedName(char const* name) override;
  int GetParamFlags(char const* id) const override;
  int IsExposedObject(char const* id) const override;
  int GetCurveFlags(char const* id) const override;
  int GetSurfaceFlags(char const* id) const override;
  bool IsNameExposed(char const* name) const override;

  int CountExactNames() const { return static_cast<int>(m_exactNames.size()); }
  int CountPatterns() const { return static_cast<int>(m_patterns.size()); }

private:
  struct CByteOrder
  {
    bool operator()(Core::CCharString const& a, Core::CCharString const& b) const
    {
      return std::strcmp(a.CStr(), b.CStr()) < 0;
    }
  };

  // Whether id followed by suffix is exposed.
  bool IsDerivedNameExposed(char const* id, char const* suffix) const;

  std::unordered_set<Core::CCharString> m_exactNames;
  std::set<Core::CCharString, CByteOrder> m_patterns;  // walked in ascending byte order
};

}  // namespace SkinEngine
}  // namespace Orchid
