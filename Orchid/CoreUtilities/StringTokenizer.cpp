/*
 * Walks a borrowed string, copying the text between separators into one reused piece while
 * position moves from separator to separator.
 */
#include "Orchid/CoreUtilities/StringTokenizer.h"

namespace Orchid {
namespace CoreUtilities {

CStringTokenizer::CStringTokenizer(Core::CCharString const& sourceText, char separatorChar)
    : source(&sourceText), separator(separatorChar), position(0), done(true)
{
}

void CStringTokenizer::Reset()
{
  if (source->GetLength() == 0) {
    done = true;
    piece.Clear();
    return;
  }
  done = false;
  if (source->CStr()[0] == separator) {
    piece.Clear();
    position = 0;
    return;
  }
  // From -1 the first piece starts at index 0.
  position = -1;
  Next();
}

void CStringTokenizer::Next()
{
  int const length = source->GetLength();
  // Position equals the length only after the last piece was given out. For "a;" it goes 1, then 2
  // with an empty piece, and the next call ends the walk.
  if (position >= length) {
    done = true;
    piece.Clear();
    return;
  }
  int const start = position + 1;
  int end = source->FindChar(start, separator);
  if (end < 0 || end >= length) {
    end = length;
  }
  source->SubString(piece, start, end - 1);
  position = end;
}

}  // namespace CoreUtilities
}  // namespace Orchid
