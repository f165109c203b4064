// The bases of the MODEL reader's element handlers. Every handler builds through the
// CSkinModelFactory it is given; the shared preamble of the elements that create one named
// object ("id" required, the exposure flags that decide whether the object is needed, the
// "Cannot create ..." message) lives in CModelObjectHandler.
#pragma once

#include "Orchid/SkinEngine/Parser/ElementHandler.h"

#include <vector>

namespace Orchid {
namespace SkinEngine {

class CSkinModelFactory;

class CModelElementHandler : public TElementHandler<CSkinModelFactory>
{
public:
  // Pre-parse and main-pass openings.
  unsigned GetSteps() const override { return kPreParseOpenStep | kOpenStep; }
  // Exposes, in attribute order (bases first), every identifier attribute present and every
  // item of every identifier list present; then the element's own id when the handler says so
  // and the element is persistent or exposed.
  bool PreParse(CSkinModelFactory& factory, Attributes const& attributes) const override;

protected:
  // Whether a persistent or exposed element makes its own id needed in the pre-parse.
  virtual bool NeedsOwnIdWhenKept() const { return false; }
};

// The value, formula, time-driven and derived elements: each creates one object under its
// "id", and only when the model's exposure says somebody needs it.
class CModelObjectHandler : public CModelElementHandler
{
public:
  enum EExposure
  {
    kParamExposure,
    kCurveExposure,
    kSurfaceExposure,
    kObjectExposure
  };

  // "id" and every required attribute present and not empty, else "Cannot create " + what +
  // ", id field is empty." and false; then Check; then the exposure flags of the id: 0 answers
  // true with nothing created, anything else runs Create.
  bool Open(CSkinModelFactory& factory, Attributes const& attributes) const final;

protected:
  // what names the object in messages; reportsMissingId false refuses an element without id
  // without a message.
  CModelObjectHandler(char const* what, EExposure exposure, bool reportsMissingId = true)
      : m_what(what), m_exposure(exposure), m_reportsMissingId(reportsMissingId)
  {
  }

  bool NeedsOwnIdWhenKept() const override { return true; }
  // Attributes that must be present and not empty beside "id".
  virtual std::vector<char const*> GetRequiredAttributes() const { return {}; }
  // Run before the exposure is consulted: a refusal here fails the element whether it is
  // needed or not.
  virtual bool Check(CSkinModelFactory& /*factory*/, Attributes const& /*attributes*/) const { return true; }
  // flags: the exposure's add flags for id, never 0.
  virtual bool Create(CSkinModelFactory& factory, Attributes const& attributes, char const* id, int flags) const = 0;

  // Logs "Cannot create " + what + ", " + reason as an error and answers false.
  bool Refuse(CSkinModelFactory& factory, char const* reason) const;

private:
  char const* m_what;
  EExposure m_exposure;
  bool m_reportsMissingId;
};

// The attribute's value when present and not empty, else null.
char const* NonEmptyAttribute(Containers::IConstNamedAttributes const& attributes, char const* name);
// The attribute's value when present, else fallback.
char const* AttributeOr(Containers::IConstNamedAttributes const& attributes, char const* name, char const* fallback);

}  // namespace SkinEngine
}  // namespace Orchid
