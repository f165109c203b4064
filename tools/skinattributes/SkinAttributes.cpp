// halyard-skin-attributes: the reference of the skin elements' attributes, printed from the rows
// the element handlers read through.
//
//   halyard-skin-attributes              the section, on the standard output
//   halyard-skin-attributes --check FILE  exit 1, saying so, when FILE's section is another
//   halyard-skin-attributes --update FILE rewrite FILE's section
//
// The section lies between "<!-- generated: element attributes -->" and "<!-- end generated -->";
// what surrounds it is left as it is.
#include "Orchid/SkinEngine/UIElements/ElementReference.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

bool ReadFile(char const* path, std::string& text)
{
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return false;
  std::ostringstream content;
  content << in.rdbuf();
  text = content.str();
  return !in.bad();
}

int Usage()
{
  std::fprintf(stderr, "usage: halyard-skin-attributes [--check FILE | --update FILE]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv)
{
  using namespace Orchid::SkinEngine;
  const std::string section = ElementReferenceMarkdown();
  if (argc == 1) {
    std::fputs(section.c_str(), stdout);
    return 0;
  }
  if (argc != 3 || (std::strcmp(argv[1], "--check") != 0 && std::strcmp(argv[1], "--update") != 0))
    return Usage();
  char const* path = argv[2];
  std::string text;
  if (!ReadFile(path, text)) {
    std::fprintf(stderr, "halyard-skin-attributes: cannot read %s\n", path);
    return 1;
  }
  std::string updated = text;
  if (!ReplaceElementReference(updated, section)) {
    std::fprintf(stderr, "halyard-skin-attributes: %s holds no section between \"%s\" and \"%s\"\n", path,
                 kElementReferenceBegin, kElementReferenceEnd);
    return 1;
  }
  if (std::strcmp(argv[1], "--check") == 0) {
    if (updated == text)
      return 0;
    std::fprintf(stderr,
                 "halyard-skin-attributes: the element attributes in %s are not the ones the rows give; print them "
                 "again with\n  cmake --build build/release --target halyard-skin-attributes && "
                 "build/release/tools/skinattributes/halyard-skin-attributes --update docs/skins.md\n",
                 path);
    return 1;
  }
  if (updated == text)
    return 0;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << updated;
  out.close();
  if (!out) {
    std::fprintf(stderr, "halyard-skin-attributes: cannot write %s\n", path);
    return 1;
  }
  return 0;
}
