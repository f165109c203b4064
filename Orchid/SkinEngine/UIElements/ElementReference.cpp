/*
 * Builds the Markdown reference of the skin elements' attributes and swaps it into an existing
 * document. ElementReferenceMarkdown prints one section per element handler, while AppendElement
 * gathers the attribute groups met on the way into a shared list. That list is complete only after
 * the last element, so the groups are described at the end and the elements link forward to them.
 * The result is framed by two marker lines, which ReplaceElementReference searches for to find the
 * old section.
 */
#include "Orchid/SkinEngine/UIElements/ElementReference.h"

#include "Orchid/SkinEngine/Model/Reader/Elements/ModelElementTable.h"
#include "Orchid/SkinEngine/UIElements/SkinRootElement.h"
#include "Orchid/SkinEngine/UIElements/UIElementHandler.h"
#include "Orchid/SkinEngine/UIElements/UIElementTable.h"

#include <cctype>
#include <utility>
#include <vector>

namespace Orchid {
namespace SkinEngine {

// Both markers must stay arrays: ReplaceElementReference takes the end marker's length with
// sizeof, which on a pointer would give the pointer's size.
char const kElementReferenceBegin[] = "<!-- generated: element attributes -->";
char const kElementReferenceEnd[] = "<!-- end generated -->";

namespace {

char const kHeader[] =
    "<!-- Printed from the attribute rows of the element handlers (Orchid/SkinEngine/UIElements): change the\n"
    "     rows, not this section, and print it again with\n"
    "       cmake --build build/release --target halyard-skin-attributes &&\n"
    "       build/release/tools/skinattributes/halyard-skin-attributes --update docs/skins.md\n"
    "     scripts/test fails while the section differs from the rows. -->\n";

char const kIntroduction[] =
    "An element's table lists the attributes it reads itself; the groups it takes follow the table\n"
    "and are described once, under [Attribute groups](#attribute-groups). A group taken under a\n"
    "prefix is read with the prefix before each of its names: the viewer settings under `x_` are\n"
    "`x_zoom`, `x_offset` and so on.\n"
    "\n"
    "Kinds: *text*; *integer*, decimal, what follows the digits ignored; *number*, decimal with a point;\n"
    "*word*, one of the words given, compared byte for byte; *colour*, `#RRGGBB`; *file*, a path from\n"
    "the folder of the skin file, or an absolute one, that lies, links resolved, in the skin's folders\n"
    "(the skin file's own and the plug-in's data folder): another is an error in the report;\n"
    "*identifier*, an object of the skin's model; *identifiers*, several, separated by `;`.\n"
    "\n"
    "A value not of its attribute's kind is a warning in the report (\"skin.xml, line 4: TEXT: width 'abc' is\n"
    "not an integer; it is taken as not given\"): an integer or a number must start with one (\"12px\" is\n"
    "12, \"50%\" 50), a colour is `#RRGGBB` (colour names are not read), a word is one of those the\n"
    "default and the limits name. The attribute then does what its limits say of other values, else\n"
    "it is as if it were not given; an empty value is not given.\n";

// Text as Markdown shows it: "<id>" is no tag, "|" no column.
std::string Plain(char const* text)
{
  // The text must not be null. Line breaks pass through unchanged, so text meant for a table cell
  // must hold none, or the table row would end early.
  std::string plain;
  for (char const* c = text; *c; ++c) {
    if (*c == '<')
      plain += "&lt;";
    else if (*c == '>')
      plain += "&gt;";
    else if (*c == '|')
      plain += "\\|";
    else
      plain += *c;
  }
  return plain;
}

// A group's row that its elements name (the image group's "_mask" stands for "<name>_mask").
std::string GroupRowName(SAttributeRow const& row)
{
  // The name stands in backticks, so its angle brackets need no escaping. "_mask" gives
  // `<name>_mask`, an empty name just `<name>`, and "zoom" stays `zoom`.
  const std::string name = row.name;
  return name.empty() || name[0] == '_' ? "`<name>" + name + "`" : "`" + name + "`";
}

// The first of each pair is finished Markdown and goes in as it is; the row's default, limits and
// effect are raw text and pass through Plain.
void AppendTable(std::string& text, std::vector<std::pair<std::string, SAttributeRow const*>> const& rows)
{
  text += "| attribute | kind | default | limits | what it does |\n|---|---|---|---|---|\n";
  for (auto const& row : rows)
    text += "| " + row.first + " | " + AttributeKindName(row.second->kind) + " | " + Plain(row.second->byDefault) +
            " | " + Plain(row.second->limits) + " | " + Plain(row.second->effect) + " |\n";
}

// The anchor a heading gets: lower case, spaces as hyphens, other signs dropped.
std::string Anchor(std::string const& heading)
{
  // Must agree with the anchor the Markdown viewer derives from the heading, or the links in Uses
  // lead nowhere. "Group: viewer settings" loses its colon and becomes "group-viewer-settings".
  std::string anchor;
  for (char c : heading) {
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')
      anchor += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    else if (c == ' ')
      anchor += '-';
  }
  return anchor;
}

std::string GroupHeading(SAttributeGroup const& group) { return std::string("Group: ") + group.name; }

// "[widget](#group-widget), [viewer settings](#group-viewer-settings) under `x_`, `y_`".
std::string Uses(std::vector<SGroupUse> const& uses)
{
  // One entry per group, in order of first use, with its prefixes. A group taken under "x_" and
  // again under "y_" thus gives one link followed by both prefixes.
  std::vector<std::pair<SAttributeGroup const*, std::vector<std::string>>> collated;
  for (SGroupUse const& use : uses) {
    auto found = collated.begin();
    while (found != collated.end() && found->first != use.group)
      ++found;
    if (found == collated.end()) {
      collated.push_back({use.group, {}});
      // The iterator is taken anew because push_back may have moved the elements.
      found = collated.end() - 1;
    }
    if (!use.prefix.empty()) {
      bool seen = false;
      for (std::string const& prefix : found->second)
        seen = seen || prefix == use.prefix;
      if (!seen)
        found->second.push_back(use.prefix);
    }
  }
  // Groups are parted by semicolons, since commas already part the prefixes within one group.
  std::string text;
  for (auto const& entry : collated) {
    if (!text.empty())
      text += "; ";
    text += std::string("[") + entry.first->name + "](#" + Anchor(GroupHeading(*entry.first)) + ")";
    for (std::size_t i = 0; i < entry.second.size(); ++i)
      text += (i == 0 ? " under `" : ", `") + entry.second[i] + "`";
  }
  return text;
}

void AppendElement(std::string& text, CUIElementHandler const& handler, std::vector<SAttributeGroup const*>& groups)
{
  // Held until the function ends, because the table below keeps the addresses of its own rows, not
  // copies.
  const SElementRows rows = handler.GetRows();
  text += std::string("\n### ") + handler.GetName() + "\n\n";
  if (rows.own.empty()) {
    text += "No attributes of its own.\n";
  } else {
    std::vector<std::pair<std::string, SAttributeRow const*>> table;
    for (SAttributeRow const& row : rows.own)
      table.push_back({std::string("`") + row.name + "`", &row});
    AppendTable(text, table);
  }
  if (!rows.groups.empty())
    text += "\nTakes " + Uses(rows.groups) + ".\n";
  // Adds each group once, compared by address, in order of first use across the elements. The
  // pointers are read after this call's rows are gone, so the groups themselves must live longer.
  for (SGroupUse const& use : rows.groups) {
    bool listed = false;
    for (SAttributeGroup const* group : groups)
      listed = listed || group == use.group;
    if (!listed)
      groups.push_back(use.group);
  }
  // Only for a handler that names a model element which the model table also knows; otherwise the
  // sentence is left out.
  if (char const* element = handler.GetModelElement())
    if (auto const* model = ModelElementHandlers().Find(element)) {
      text += std::string("\nThe MODEL reader reads the attributes of its MODEL element ") + element + " too:";
      char const* separator = " ";
      for (SElementAttribute const& attribute : ModelElementHandlers().GetAllAttributes(*model)) {
        text += separator + ("`" + attribute.name + "` (") + AttributeKindName(attribute.kind) + ")";
        separator = ", ";
      }
      text += ".\n";
    }
}

}  // namespace

std::string ElementReferenceMarkdown()
{
  std::string text = std::string(kElementReferenceBegin) + "\n" + kHeader + "\n" + kIntroduction;
  std::vector<SAttributeGroup const*> groups;
  // The root is built here and printed ahead of the table's handlers, so its groups also come
  // first in the group list.
  const CSkinRootHandler root;
  AppendElement(text, root, groups);
  CUIElementTable const& table = SkinUIElementHandlers();
  // A table entry that is not a CUIElementHandler has no rows to ask for and gets no section.
  for (std::size_t i = 0; i < table.GetCount(); ++i)
    if (auto const* handler = dynamic_cast<CUIElementHandler const*>(&table.Get(i)))
      AppendElement(text, *handler, groups);

  text += "\n## Attribute groups\n";
  // The heading comes from the same GroupHeading that Uses turns into the link's anchor, which
  // keeps the two in step.
  for (SAttributeGroup const* group : groups) {
    text += "\n### " + GroupHeading(*group) + "\n\n" + Plain(group->about) + "\n\n";
    std::vector<std::pair<std::string, SAttributeRow const*>> rows;
    for (SAttributeRow const* row : *group)
      rows.push_back({GroupRowName(*row), row});
    AppendTable(text, rows);
  }
  return text + "\n" + kElementReferenceEnd + "\n";
}

bool ReplaceElementReference(std::string& text, std::string const& section)
{
  // Each marker must be found exactly once, the end one searched for from the begin marker on.
  // Otherwise the place to replace is ambiguous, and the text is left untouched with a false
  // answer.
  const std::size_t begin = text.find(kElementReferenceBegin);
  if (begin == std::string::npos || text.find(kElementReferenceBegin, begin + 1) != std::string::npos)
    return false;
  const std::size_t end = text.find(kElementReferenceEnd, begin);
  if (end == std::string::npos || text.find(kElementReferenceEnd, end + 1) != std::string::npos)
    return false;
  // The sizeof counts the terminating null, hence the one taken off.
  std::size_t after = end + sizeof kElementReferenceEnd - 1;
  // The new section brings its own final line break, so the old one is replaced too; otherwise
  // each update would add an empty line, and a repeated update would not leave the text the same.
  if (after < text.size() && text[after] == '\n')
    ++after;
  text.replace(begin, after - begin, section);
  return true;
}

}  // namespace SkinEngine
}  // namespace Orchid
