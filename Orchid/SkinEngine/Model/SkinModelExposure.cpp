/*
 * Decides by name which parts of a skin object a model registers or publishes. AddExposedName
 * files a name as exact or as a pattern, and both sets feed IsNameExposed, which the flag queries
 * call with the bare id and with suffixed names. Since names are only added, an answer can turn
 * from hidden to exposed but not back, so names must be in place before the queries that depend on
 * them.
 */
#include "Orchid/SkinEngine/Model/SkinModelExposure.h"

#include "Orchid/CoreUtilities/TextUtilities.h"

namespace Orchid {
namespace SkinEngine {

void CSkinModelExposure::AddExposedName(char const* name)
{
  Core::CCharString text(name);
  if (CoreUtilities::HasWildcard(text.CStr()))
    m_patterns.insert(std::move(text));
  else
    m_exactNames.insert(std::move(text));
}

bool CSkinModelExposure::IsNameExposed(char const* name) const
{
  Core::CCharString text(name);
  if (m_exactNames.count(text) != 0)
    return true;
  for (Core::CCharString const& pattern : m_patterns) {
    if (CoreUtilities::MatchWildcard(text.CStr(), pattern.CStr()))
      return true;
  }
  return false;
}

bool CSkinModelExposure::IsDerivedNameExposed(char const* id, char const* suffix) const
{
  Core::CCharString name(id);
  name.AppendString(suffix);
  return IsNameExposed(name.CStr());
}

// With only "gain.*" exposed, id "gain" gets the info, default, min and max flags but not
// kRegisterObject, as the pattern needs the dot.
int CSkinModelExposure::GetParamFlags(char const* id) const
{
  int flags = 0;
  if (IsNameExposed(id))
    flags |= kRegisterObject;
  if (IsDerivedNameExposed(id, ".info"))
    flags |= kPublishInfo;
  if (IsDerivedNameExposed(id, ".default"))
    flags |= kPublishDefault;
  if (IsDerivedNameExposed(id, ".min"))
    flags |= kPublishMin;
  if (IsDerivedNameExposed(id, ".max"))
    flags |= kPublishMax;
  return flags;
}

int CSkinModelExposure::IsExposedObject(char const* id) const { return IsNameExposed(id) ? 1 : 0; }

int CSkinModelExposure::GetCurveFlags(char const* id) const
{
  int flags = IsNameExposed(id) ? kRegisterObject : 0;
  if (IsDerivedNameExposed(id, ".x_info") || IsDerivedNameExposed(id, ".y_info"))
    flags |= kPublishInfo;
  return flags;
}

int CSkinModelExposure::GetSurfaceFlags(char const* id) const
{
  int flags = IsNameExposed(id) ? kRegisterObject : 0;
  if (IsDerivedNameExposed(id, ".x_info") || IsDerivedNameExposed(id, ".y_info") || IsDerivedNameExposed(id, ".z_info"))
    flags |= kPublishInfo;
  return flags;
}

}  // namespace SkinEngine
}  // namespace Orchid
