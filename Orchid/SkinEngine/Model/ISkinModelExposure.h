// The names a skin refers to, gathered before its objects are built, and the add flags that
// follow from them for each candidate object.
#pragma once

namespace Orchid {
namespace SkinEngine {

// Bits of the flags of the skin model's value adds.
enum ESkinModelAddFlags
{
  kRegisterObject = 1,  // the object itself under its identifier
  kPublishInfo = 2,     // ".info" (parameters), ".x_info", ".y_info" (and ".z_info" for surfaces)
  kPublishDefault = 4,  // parameters only: ".default"
  kPublishMin = 8,      // parameters only: ".min"
  kPublishMax = 16,     // parameters only: ".max"
  kPublishEverything = kRegisterObject | kPublishInfo | kPublishDefault,
};

class ISkinModelExposure
{
public:
  // A name holding "*" is a pattern; any other (null counts as "") an exact name.
  virtual void AddExposedName(char const* name) = 0;
  virtual int GetParamFlags(char const* id) const = 0;
  // 1 when the identifier is exposed, else 0.
  virtual int IsExposedObject(char const* id) const = 0;
  virtual int GetCurveFlags(char const* id) const = 0;
  virtual int GetSurfaceFlags(char const* id) const = 0;
  virtual bool IsNameExposed(char const* name) const = 0;
  virtual ~ISkinModelExposure() = default;
};

}  // namespace SkinEngine
}  // namespace Orchid
