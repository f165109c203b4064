// One handler object per skin element: its name, the element it builds on, the attributes it
// reads, and what it does when the element opens and closes in each pass of a read. Handlers
// keep no state of a read: what they build goes through the context they are given (the MODEL
// reader, the skin's element handler), so one table of handlers serves every read.
#pragma once

#include "Orchid/Containers/NamedAttributes.h"

#include <string>
#include <vector>

namespace Orchid {
namespace SkinEngine {

// What an attribute holds, as far as the reader of a skin cares.
enum class EAttributeKind
{
  kText,
  kInteger,
  kNumber,
  kWord,  // one of fixed words, compared byte for byte ("true", "diff", "row" …)
  kColour,
  kFile,
  kFormula,
  kIdentifier,     // names a model object; the pre-parse pass exposes it
  kIdentifierList  // ";"-separated names of model objects; the pre-parse pass exposes each
};

struct SElementAttribute
{
  std::string name;
  EAttributeKind kind;
  // The words a word attribute takes; empty: any word.
  std::vector<std::string> words = {};
  // What another word becomes ("any other word is center"); "": as if it were not given.
  std::string otherwise = {};
};

// Why a value is not of the attribute's kind, "" when it is: an integer or a number must start
// with one ("12px" and "50%" are), a colour is "#RRGGBB" (or "#AARRGGBB"), a word is one of the
// attribute's words. An empty value counts as not given; the other kinds take any text here.
std::string WrongKindReason(SElementAttribute const& attribute, char const* value);
// The warning for such a value: "TEXT: width 'abc' is not an integer; it is taken as not given".
std::string WrongValueMessage(char const* element, SElementAttribute const& attribute, char const* value,
                              std::string const& why);

// The steps a handler takes. A step it does not take is not registered with the parser: an
// element without an open step in a pass takes the parser's unknown-element path there, one
// without a close step closes with nothing run.
enum EElementStep : unsigned
{
  kPreParseOpenStep = 1u,
  kPreParseCloseStep = 2u,
  kOpenStep = 4u,
  kCloseStep = 8u
};

template <class Context>
class TElementHandler
{
public:
  using Attributes = Containers::IConstNamedAttributes;

  // The element name, as the skin writes it.
  virtual char const* GetName() const = 0;
  // The handler whose attributes this element reads too (they come first), or null. Abstract
  // handlers (no steps) may serve as bases only.
  virtual char const* GetBaseName() const { return nullptr; }
  // The attributes this handler reads itself, in the order it reads them.
  virtual std::vector<SElementAttribute> GetAttributes() const { return {}; }
  // A combination of EElementStep.
  virtual unsigned GetSteps() const = 0;

  // The pre-parse pass: gather what the element refers to; build nothing.
  virtual bool PreParse(Context& /*context*/, Attributes const& /*attributes*/) const { return true; }
  virtual bool EndPreParse(Context& /*context*/) const { return true; }
  // The main pass: create what the element stands for, and finish it when it closes. False
  // fails the read, which still goes on to the end of the file.
  virtual bool Open(Context& /*context*/, Attributes const& /*attributes*/) const { return true; }
  virtual bool Close(Context& /*context*/) const { return true; }

  virtual ~TElementHandler() = default;
};

}  // namespace SkinEngine
}  // namespace Orchid
