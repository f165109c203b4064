// FUNCTION_INVOKE_ACTION: an action that runs a built-in function; "OpenUrl" is the one there
// is, opening "arg_url" (a quoted literal, or the id of a string object resolved at link time).
#pragma once

#include "Orchid/SkinEngine/Model/Reader/Elements/ModelElementHandler.h"

namespace Orchid {
namespace SkinEngine {

class CInvokeActionHandler final : public CModelObjectHandler
{
public:
  CInvokeActionHandler() : CModelObjectHandler("action", kObjectExposure) {}
  char const* GetName() const override { return "FUNCTION_INVOKE_ACTION"; }
  std::vector<SElementAttribute> GetAttributes() const override;
  // Needs "arg_url" of an OpenUrl action when it names a string object.
  bool PreParse(CSkinModelFactory& factory, Attributes const& attributes) const override;

private:
  bool Create(CSkinModelFactory& factory, Attributes const& attributes, char const* id, int flags) const override;
};

}  // namespace SkinEngine
}  // namespace Orchid
