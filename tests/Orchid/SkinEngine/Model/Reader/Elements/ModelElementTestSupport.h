// Per-handler tests of the MODEL reader's elements: one row per attribute, each giving a value
// and the effect it must have on what the element builds. A handler's rows must cover the
// attributes its handler says it reads, and name no other.
#pragma once

#include "Orchid/SkinEngine/Model/Reader/Elements/ModelElementTable.h"
#include "tests/Orchid/SkinEngine/Model/Reader/ModelReaderFixture.h"

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace model_reader_testing {

typedef std::vector<std::pair<std::string, std::string>> AttributeList;

struct SAttributeRow
{
  char const* attribute;
  char const* value;
  std::function<bool()> effect;
  // More attributes the effect needs, as a skin writes them ("type='enumeration'"); they replace
  // base attributes of the same names.
  char const* with = "";
};

class ModelElementTest : public ModelReaderTest
{
protected:
  // Reads `before` then <element base… with… attribute='value'/> with every object created, on
  // a fresh model; the row's attributes replace base attributes of the same names.
  ::testing::AssertionResult HasEffect(char const* element, AttributeList const& base, SAttributeRow const& row,
                                       std::string const& before = "")
  {
    Reset();
    AttributeList attributes = Parsed(row.with);
    attributes.emplace_back(row.attribute, row.value);
    std::string text = before + "<" + element;
    for (auto const& attribute : base) {
      bool replaced = false;
      for (auto const& own : attributes)
        replaced = replaced || own.first == attribute.first;
      if (!replaced)
        text += " " + attribute.first + "=\"" + attribute.second + "\"";
    }
    for (auto const& attribute : attributes)
      text += " " + attribute.first + "=\"" + attribute.second + "\"";
    text += "/>";
    if (!ParseAll(text))
      return ::testing::AssertionFailure() << text << " did not read: " << Joined(Errors());
    if (!row.effect())
      return ::testing::AssertionFailure() << text << " read without the effect of " << row.attribute;
    return ::testing::AssertionSuccess();
  }

  // "a='1' b='2'" as pairs.
  static AttributeList Parsed(std::string const& text)
  {
    AttributeList list;
    std::size_t at = 0;
    while ((at = text.find_first_not_of(' ', at)) != std::string::npos) {
      std::size_t const equals = text.find('=', at);
      std::size_t const end = text.find(text[equals + 1], equals + 2);
      list.emplace_back(text.substr(at, equals - at), text.substr(equals + 2, end - equals - 2));
      at = end + 1;
    }
    return list;
  }

  // Every row has its effect, and the rows cover exactly the attributes the handler reads
  // (those of its bases included); attributes in `untested` are read but have no row here
  // (another test covers them).
  void CheckRows(char const* element, AttributeList const& base, std::vector<SAttributeRow> const& rows,
                 std::string const& before = "", std::set<std::string> const& untested = {})
  {
    Orchid::SkinEngine::CModelElementTable const& table = Orchid::SkinEngine::ModelElementHandlers();
    auto const* handler = table.Find(element);
    ASSERT_NE(handler, nullptr) << element;
    std::set<std::string> declared;
    for (auto const& attribute : table.GetAllAttributes(*handler))
      declared.insert(attribute.name);
    std::set<std::string> covered(untested);
    for (SAttributeRow const& row : rows) {
      EXPECT_EQ(declared.count(row.attribute), 1u) << element << " does not say it reads " << row.attribute;
      covered.insert(row.attribute);
      EXPECT_TRUE(HasEffect(element, base, row, before));
    }
    for (std::string const& name : declared)
      EXPECT_EQ(covered.count(name), 1u) << element << " reads " << name << " but no row checks it";
  }

  static std::string Joined(std::vector<std::string> const& texts)
  {
    std::string joined;
    for (std::string const& text : texts)
      joined += text + " | ";
    return joined;
  }

  bool Persistent(char const* id) { return model->GetPersistentObjects()->FindObject(id) != nullptr; }
  bool Exposed(char const* id) { return model->GetExposedObjects()->FindObject(id) != nullptr; }
};

}  // namespace model_reader_testing
