// The pre-parse handlers: they create nothing and tell the model's exposure which identifiers
// somebody needs (references, persistent and exposed objects).
#include "Orchid/SkinEngine/Model/Reader/ModelElementOptions.h"
#include "Orchid/SkinEngine/Model/Reader/ModelFormula.h"
#include "Orchid/SkinEngine/Model/Reader/SkinModelFactory.h"
#include "Orchid/SkinEngine/Parser/AttributeReaders.h"

namespace Orchid {
namespace SkinEngine {

namespace {

// Adds the attribute's value to the needed names when the attribute is present.
void Need(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes, char const* name)
{
  char const* value = attributes.GetAttribute(name);
  // With no exposure set there is nobody to tell, so a present attribute is skipped just like a
  // missing one.
  if (value && factory.GetExposure())
    factory.GetExposure()->AddExposedName(value);
}

// The element's own id is needed when it is persistent or exposed.
void NeedIdWhenKept(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes)
{
  if (IsPersistentOrExposed(attributes) && factory.GetExposure())
    factory.GetExposure()->AddExposedName(attributes.GetAttribute("id"));
}

// Needs every input of a formula built as the main pass builds it, with the variables x and y.
template <class T, class... Names>
bool NeedFormulaInputs(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes,
                       Names... variables)
{
  char const* id = attributes.GetAttribute("id");
  // An element without an id is not checked here: its formula is not built and the result is true.
  // OnFormulaParam, OnFormulaCurve and OnFormulaSurface refuse such an element themselves.
  if (id && *id) {
    // Built before the exposure is looked at, so a formula that does not build fails this pass
    // even when no exposure is set. The object is temporary: its input names go to the exposure
    // and it is gone at the end of the block.
    TModelFormula<T> formula = BuildModelFormula<T>(attributes.GetAttribute("formula"), variables...);
    if (!formula)
      return false;
    ISkinModelExposure* exposure = factory.GetExposure();
    if (exposure)
      ForEachFormulaInput(*formula, [exposure](int, char const* name) { exposure->AddExposedName(name); });
  }
  NeedIdWhenKept(factory, attributes);
  return true;
}

}  // namespace

bool CSkinModelFactory::PreParseLink(Attributes const& attributes)
{
  Core::CCharString from;
  Core::CCharString to;
  // When the ends cannot be read or no exposure is set, nothing is reported and the handler still
  // returns true.
  if (ReadLinkEnds(attributes, *this, from, to) && m_exposure) {
    m_exposure->AddExposedName(from.CStr());
    m_exposure->AddExposedName(to.CStr());
  }
  return true;
}

bool CSkinModelFactory::PreParseMultiLink(Attributes const& attributes)
{
  Core::CCharString from;
  Core::CCharString to;
  // Each end can list several identifiers, so the whole string goes to NeedIdentifiers, whereas
  // PreParseLink adds each end as a single name.
  if (ReadLinkEnds(attributes, *this, from, to)) {
    NeedIdentifiers(*this, from.CStr());
    NeedIdentifiers(*this, to.CStr());
  }
  return true;
}

bool CSkinModelFactory::PreParseConnection(Attributes const& attributes)
{
  Core::CCharString id1;
  Core::CCharString id2;
  if (ReadConnectionEnds(attributes, *this, id1, id2) && m_exposure) {
    m_exposure->AddExposedName(id1.CStr());
    m_exposure->AddExposedName(id2.CStr());
  }
  return true;
}

bool CSkinModelFactory::PreParseValue(Attributes const& attributes)
{
  // The one name reported for this element is its own id; no attribute is read as a reference to
  // another object.
  NeedIdWhenKept(*this, attributes);
  return true;
}

bool CSkinModelFactory::PreParseInvokeAction(Attributes const& attributes)
{
  // A quoted arg_url is the text itself, and OnInvokeAction makes a constant string of it. An
  // unquoted one is the id of a string object that will be looked up at linking, so it has to be
  // reported as needed.
  if (AttributeEquals(attributes, "function", "OpenUrl") && !IsQuotedLiteral(attributes.GetAttribute("arg_url")))
    Need(*this, attributes, "arg_url");
  return true;
}

bool CSkinModelFactory::PreParseParamDriven(Attributes const& attributes)
{
  // This is the input that OnParamAnimator and OnCurveFromParamOverTime bind. It is reported
  // whether or not the element itself is kept.
  Need(*this, attributes, "param_id");
  NeedIdWhenKept(*this, attributes);
  return true;
}

bool CSkinModelFactory::PreParseCurveValueParam(Attributes const& attributes)
{
  Need(*this, attributes, "curve_id");
  Need(*this, attributes, "x_param_id");
  NeedIdWhenKept(*this, attributes);
  return true;
}

bool CSkinModelFactory::PreParseSurfaceFromCurve(Attributes const& attributes)
{
  Need(*this, attributes, "curve_id");
  NeedIdWhenKept(*this, attributes);
  return true;
}

bool CSkinModelFactory::PreParseSurfaceValueParam(Attributes const& attributes)
{
  // These are the attribute names OnSurfaceValueParam queues bindings for. An input added there
  // has to be reported here as well.
  Need(*this, attributes, "surface_id");
  Need(*this, attributes, "x_param_id");
  Need(*this, attributes, "y_param_id");
  NeedIdWhenKept(*this, attributes);
  return true;
}

bool CSkinModelFactory::PreParseFormulaParam(Attributes const& attributes)
{
  return NeedFormulaInputs<Math::IConstant>(*this, attributes);
}

bool CSkinModelFactory::PreParseFormulaCurve(Attributes const& attributes)
{
  return NeedFormulaInputs<Math::IFunction>(*this, attributes, "x");
}

bool CSkinModelFactory::PreParseFormulaSurface(Attributes const& attributes)
{
  return NeedFormulaInputs<Math::IBinaryFunction>(*this, attributes, "x", "y");
}

bool CSkinModelFactory::PreParseLists(Attributes const& attributes)
{
  // The two lists are independent: an element can give either, both or neither.
  if (char const* objects = attributes.GetAttribute("object_ids"))
    NeedIdentifiers(*this, objects);
  if (char const* params = attributes.GetAttribute("param_ids"))
    NeedIdentifiers(*this, params);
  return true;
}

}  // namespace SkinEngine
}  // namespace Orchid
