/*
 * Replaces '$name$' in texts and in whole attribute sets by looking the names up in a second set.
 * SubstituteVariables makes one pass over a text and reports the outcome; SubstituteAttributes
 * applies it to each value and writes the changed ones back at the end.
 */
#include "Orchid/SkinEngine/Parser/VariableSubstitution.h"

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Orchid {
namespace SkinEngine {

ESubstitution SubstituteVariables(char const* text, Containers::IConstNamedAttributes const& variables,
                                  Core::CCharString& result)
{
  if (text == nullptr) {
    return ESubstitution::kUnchanged;
  }
  std::string out;
  std::string name;
  bool changed = false;
  char const* copyFrom = text;
  char const* open = std::strchr(text, '$');
  while (open != nullptr) {
    char const* close = std::strchr(open + 1, '$');
    if (close == nullptr) {
      break;
    }
    name.assign(open + 1, close);
    char const* value = variables.GetAttribute(name.c_str());
    if (value == nullptr) {
      // The closing '$' may open the next name: in "$x$y$" with only y known as 5, x fails, y is
      // then found and the result is "$x5".
      open = close;
      continue;
    }
    out.append(copyFrom, open);
    out.append(value);
    // Checked after each value, so the text cannot grow far past the limit; exactly
    // kMaxSubstitutedLength characters still pass.
    if (out.size() > static_cast<std::size_t>(kMaxSubstitutedLength)) {
      return ESubstitution::kTooLong;
    }
    changed = true;
    copyFrom = close + 1;
    // The scan goes on in the source text, so a '$' inside an inserted value is not expanded.
    open = std::strchr(copyFrom, '$');
  }
  if (!changed) {
    return ESubstitution::kUnchanged;
  }
  out.append(copyFrom);
  if (out.size() > static_cast<std::size_t>(kMaxSubstitutedLength)) {
    return ESubstitution::kTooLong;
  }
  result.AssignString(out.c_str());
  return ESubstitution::kChanged;
}

bool SubstituteAttributes(Containers::INamedAttributes& attributes, Containers::IConstNamedAttributes const& variables)
{
  std::vector<std::pair<Core::CCharString, Core::CCharString>> changes;
  bool complete = true;
  {
    // The two iterators must run in the same order to pair names with values. Their block ends
    // before the first SetAttribute, so the set is not changed under them.
    std::unique_ptr<Containers::IConstValueIterator<char const*>> names(attributes.CreateNamesIterator());
    std::unique_ptr<Containers::IConstValueIterator<char const*>> values(attributes.CreateValuesIterator());
    Core::CCharString substituted;
    for (names->First(), values->First(); !names->IsDone() && !values->IsDone(); names->Next(), values->Next()) {
      ESubstitution outcome = SubstituteVariables(values->GetValue(), variables, substituted);
      if (outcome == ESubstitution::kChanged) {
        changes.emplace_back(Core::CCharString(names->GetValue()), substituted);
      } else if (outcome == ESubstitution::kTooLong) {
        complete = false;
      }
    }
  }
  for (auto const& change : changes) {
    attributes.SetAttribute(change.first.CStr(), change.second.CStr());
  }
  return complete;
}

}  // namespace SkinEngine
}  // namespace Orchid
