// Splits a framework string at every occurrence of one separator character (";" by default).
// n separators give n + 1 pieces, empty ones included; an empty source gives none.
#pragma once

#include "Orchid/Core/CharString.h"

namespace Orchid {
namespace CoreUtilities {

// Usage: Reset(); while (!IsDone()) { use GetPiece(); Next(); }
// The source is borrowed and must outlive the tokenizer.
class CStringTokenizer
{
public:
  explicit CStringTokenizer(Core::CCharString const& source, char separator = ';');

  void Reset();
  void Next();
  bool IsDone() const { return done; }
  Core::CCharString const& GetPiece() const { return piece; }

private:
  Core::CCharString piece;
  Core::CCharString const* source;
  char separator;
  int position;  // index of the separator that ended the current piece
  bool done;
};

}  // namespace CoreUtilities
}  // namespace Orchid
