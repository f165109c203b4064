// The elements whose value is a Formula over other named objects: FORMULA_PARAM,
// FORMULA_CURVE and FORMULA_SURFACE. An invalid formula fails the element whether it is
// needed or not; the pre-parse needs every input the formula names.
#pragma once

#include "Orchid/SkinEngine/Model/Reader/Elements/ModelElementHandler.h"

namespace Orchid {
namespace SkinEngine {

// FORMULA_PARAM reads PARAM's description.
class CFormulaParamHandler final : public CModelObjectHandler
{
public:
  CFormulaParamHandler() : CModelObjectHandler("param", kParamExposure) {}
  char const* GetName() const override { return "FORMULA_PARAM"; }
  char const* GetBaseName() const override { return "PARAM"; }
  std::vector<SElementAttribute> GetAttributes() const override;
  bool PreParse(CSkinModelFactory& factory, Attributes const& attributes) const override;

private:
  bool Check(CSkinModelFactory& factory, Attributes const& attributes) const override;
  bool Create(CSkinModelFactory& factory, Attributes const& attributes, char const* id, int flags) const override;
};

// FORMULA_CURVE reads CURVE's descriptions; its variable is "variable" (default "x").
class CFormulaCurveHandler final : public CModelObjectHandler
{
public:
  CFormulaCurveHandler() : CModelObjectHandler("curve", kCurveExposure) {}
  char const* GetName() const override { return "FORMULA_CURVE"; }
  char const* GetBaseName() const override { return "CURVE"; }
  std::vector<SElementAttribute> GetAttributes() const override;
  bool PreParse(CSkinModelFactory& factory, Attributes const& attributes) const override;

private:
  bool Check(CSkinModelFactory& factory, Attributes const& attributes) const override;
  bool Create(CSkinModelFactory& factory, Attributes const& attributes, char const* id, int flags) const override;
};

// Variables "x_variable" and "y_variable" (defaults "x" and "y").
class CFormulaSurfaceHandler final : public CModelObjectHandler
{
public:
  CFormulaSurfaceHandler() : CModelObjectHandler("surface", kSurfaceExposure) {}
  char const* GetName() const override { return "FORMULA_SURFACE"; }
  std::vector<SElementAttribute> GetAttributes() const override;
  bool PreParse(CSkinModelFactory& factory, Attributes const& attributes) const override;

private:
  bool Check(CSkinModelFactory& factory, Attributes const& attributes) const override;
  bool Create(CSkinModelFactory& factory, Attributes const& attributes, char const* id, int flags) const override;
};

}  // namespace SkinEngine
}  // namespace Orchid
