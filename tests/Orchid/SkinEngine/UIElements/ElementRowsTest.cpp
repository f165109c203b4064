// Every element of the skin language against its rows (ElementRows.h): each attribute it declares
// has a row that shows its effect (its own rows typed on its widget, each group it names covered
// by typed rows or by a probe), each row's attribute is one it declares, and each row of each
// group has a typed row on some element.
#include "Orchid/SkinEngine/UIElements/SkinRootElement.h"
#include "Orchid/SkinEngine/UIElements/UIElementHandler.h"
#include "Orchid/SkinEngine/UIElements/UIElementTable.h"
#include "tests/Orchid/SkinEngine/UIElements/ElementRows.h"

#include <map>
#include <set>

namespace SkinUITesting {
namespace {

using namespace Orchid::SkinEngine;

CUIElementTable const& RootTable()
{
  // Built on first use and kept for the whole run, so the table and handler pointers that Find
  // returns stay valid.
  static CUIElementTable const table = [] {
    CUIElementTable made;
    made.Add<CSkinRootHandler>();
    return made;
  }();
  return table;
}

// The table that holds the element, and its handler.
std::pair<CUIElementTable const*, CUIElementHandler const*> Find(std::string const& name)
{
  // The main table is searched first, so a name held by both tables resolves there. A handler that
  // is not a CUIElementHandler counts as not found, and the callers' ASSERT_NE then stops the
  // test.
  for (CUIElementTable const* table : {&SkinUIElementHandlers(), &RootTable()})
    if (auto const* handler = dynamic_cast<CUIElementHandler const*>(table->Find(name.c_str())))
      return {table, handler};
  return {nullptr, nullptr};
}

std::vector<std::string> Elements()
{
  std::vector<std::string> names;
  CUIElementTable const& table = SkinUIElementHandlers();
  for (std::size_t i = 0; i < table.GetCount(); ++i)
    names.push_back(table.Get(i).GetName());
  // The root's handler is taken from RootTable, which the loop above does not walk, so its name is
  // added by hand.
  names.push_back("SKIN");
  return names;
}

// The first match wins; EachElementHasOneSetOfRows catches a second spec for the same element,
// whose rows would otherwise never run. Null when the element has no spec.
SElementSpec const* SpecOf(std::string const& element)
{
  for (SElementSpec const& spec : ElementRowsSpecs())
    if (spec.element == element)
      return &spec;
  return nullptr;
}

// The names a group use gives the element, and the uses of an element, each once.
std::set<std::string> NamesOf(SGroupUse const& use)
{
  std::set<std::string> names;
  for (SAttributeRow const* row : *use.group)
    names.insert(row->Name(use.prefix.c_str()));
  return names;
}

std::vector<SGroupUse> UsesOf(CUIElementHandler const& handler)
{
  std::vector<SGroupUse> uses;
  // Keyed on group and prefix together: one group under two prefixes gives two sets of names and
  // stays as two uses, while an exact repeat is dropped and so is not probed twice.
  std::set<std::pair<SAttributeGroup const*, std::string>> seen;
  for (SGroupUse const& use : handler.GetRows().groups)
    if (seen.insert({use.group, use.prefix}).second)
      uses.push_back(use);
  return uses;
}

// Probes are left out on purpose: they stand for a whole group and must not count as typed rows.
std::set<std::string> TypedNames(SElementSpec const& spec)
{
  std::set<std::string> names;
  for (SRow const& row : spec.rows)
    names.insert(row.attribute);
  return names;
}

// True when names is a subset of covered, so an empty set of names passes.
bool Covers(std::set<std::string> const& names, std::set<std::string> const& covered)
{
  for (std::string const& name : names)
    if (covered.count(name) == 0)
      return false;
  return true;
}

class ElementRowsTest : public ElementSkinTest, public ::testing::WithParamInterface<std::string>
{};

TEST_P(ElementRowsTest, EachAttributeHasARowAndEachRowIsAnAttribute)
{
  const std::string element = GetParam();
  auto const found = Find(element);
  ASSERT_NE(found.second, nullptr) << element;
  SElementSpec const* spec = SpecOf(element);
  ASSERT_NE(spec, nullptr) << element << " has no rows";
  std::set<std::string> declared;
  for (SElementAttribute const& attribute : found.first->GetAllAttributes(*found.second))
    declared.insert(attribute.name);

  if (spec->setup)
    spec->setup(*this);
  // typed stays fixed while covered grows. Testing groups against covered instead would let the
  // probe of one group excuse another that shares its names.
  const std::set<std::string> typed = TypedNames(*spec);
  std::set<std::string> covered = typed;
  std::vector<SRow> rows = spec->rows;
  for (SGroupUse const& use : UsesOf(*found.second)) {
    const std::set<std::string> names = NamesOf(use);
    // All or nothing: a group of three names with two typed still needs a probe, which then marks
    // all three as covered.
    if (Covers(names, typed))
      continue;
    SRow probe;
    // The element's own probe goes before the generic one; if several fit the group, the last is
    // used.
    for (SRow const& row : spec->probes)
      if (names.count(row.attribute))
        probe = row;
    if (probe.attribute.empty())
      probe = GroupProbe(use.group->name, use.prefix, *spec);
    EXPECT_FALSE(probe.attribute.empty())
        << element << ": nothing probes the group " << use.group->name << " under '" << use.prefix << "'";
    if (probe.attribute.empty())
      continue;
    // Guards the generic probe, whose attribute comes from GroupProbe and has not been matched
    // against this group's names.
    EXPECT_EQ(names.count(probe.attribute), 1u) << element << ": the probe of " << use.group->name << " gives "
                                                << probe.attribute << ", which the group does not hold";
    covered.insert(names.begin(), names.end());
    rows.push_back(probe);
  }
  // A probe whose attribute fits no group is passed over by the loop above without a word; here it
  // shows up as a name missing from covered.
  for (SRow const& row : spec->probes)
    EXPECT_EQ(covered.count(row.attribute), 1u) << element << ": the probe " << row.attribute << " stands for no group";

  for (SRow const& row : rows) {
    EXPECT_EQ(declared.count(row.attribute), 1u) << element << " does not say it reads " << row.attribute;
    CheckRow(*this, *spec, row);
  }
  // The reverse direction. If an element declares a, b and c, with a typed and the group {b, c}
  // probed through b, covered holds all three; a declared d would fail here.
  for (std::string const& name : declared)
    EXPECT_EQ(covered.count(name), 1u) << element << " reads " << name << " but no row checks it";
}

// The element's name becomes the test's suffix, so it has to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Elements, ElementRowsTest, ::testing::ValuesIn(Elements()),
                         [](::testing::TestParamInfo<std::string> const& info) { return info.param; });

// A group's rows are typed on some element that names it; the others may probe it.
TEST(ElementRows, EachRowOfEachGroupHasATypedRowOnSomeElement)
{
  // Keyed by group name, so uses on different elements and prefixes share one entry. It starts
  // false and stays true once set.
  std::map<std::string, bool> typed;
  for (std::string const& element : Elements()) {
    auto const found = Find(element);
    ASSERT_NE(found.second, nullptr) << element;
    SElementSpec const* spec = SpecOf(element);
    const std::set<std::string> names = spec ? TypedNames(*spec) : std::set<std::string>();
    // One element has to type the whole group under one prefix; two elements typing half each do
    // not add up.
    for (SGroupUse const& use : UsesOf(*found.second))
      typed[use.group->name] = typed[use.group->name] || Covers(NamesOf(use), names);
  }
  for (auto const& group : typed)
    EXPECT_TRUE(group.second) << "no element has typed rows for every row of the group " << group.first;
}

// Starts from the registered specs, not the tables: a spec for a misspelt element would never be
// picked up by the parameterised test, which draws its names from Elements.
TEST(ElementRows, EachElementHasOneSetOfRows)
{
  std::map<std::string, int> count;
  for (SElementSpec const& spec : ElementRowsSpecs())
    ++count[spec.element];
  for (auto const& element : count) {
    EXPECT_EQ(element.second, 1) << element.first;
    EXPECT_NE(Find(element.first).second, nullptr) << element.first << " is no element";
  }
}

}  // namespace
}  // namespace SkinUITesting
