// The factory skins of both editions read as the skin reader reads them (templates, definitions
// and all), walked element by element: every control holds a tip that names it and, where it
// edits a parameter, gives the parameter's value.
#include "Orchid/CoreUtilities/MemMessageLog.h"
#include "Orchid/SkinEngine/Model/Reader/Elements/ModelElementTable.h"
#include "Orchid/SkinEngine/Parser/SkinParser.h"
#include "Orchid/SkinEngine/UIElements/UIElementTable.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Orchid;

// One element as the reader gave it, with the attributes the walk looks at.
struct SNode
{
  std::string name;
  std::map<std::string, std::string> attributes;
  std::vector<std::unique_ptr<SNode>> children;
};

// Attributes outside this list are dropped while recording, so a check in WalkControls that needs
// another one has to add its key here first.
char const* const kKeptAttributes[] = {"id", "param_id", "y_param_id", "action", "text", "content"};

// Builds the tree of the elements the reader hands out.
class CTreeRecorder
{
public:
  CTreeRecorder() { m_stack.push_back(&m_root); }

  bool Open(char const* name, Containers::IConstNamedAttributes const& attributes)
  {
    auto node = std::make_unique<SNode>();
    node->name = name;
    for (char const* key : kKeptAttributes)
      if (char const* value = attributes.GetAttribute(key))
        node->attributes[key] = value;
    // The raw pointer is taken before the move empties node. It stays valid when the parent's
    // children vector grows, because the vector moves the unique_ptrs and not the nodes
    // themselves.
    SNode* raw = node.get();
    m_stack.back()->children.push_back(std::move(node));
    m_stack.push_back(raw);
    return true;
  }
  bool Close()
  {
    // The root is never popped, so m_stack.back() in Open has a parent even after a surplus close.
    if (m_stack.size() > 1)
      m_stack.pop_back();
    return true;
  }
  SNode const& Root() const { return m_root; }

private:
  SNode m_root;
  std::vector<SNode*> m_stack;
};

// Execute receives the attributes but not the element name, so each handler carries the name it
// was registered for.
class COpen : public SkinEngine::CSkinParser::OpenCommand
{
public:
  COpen(CTreeRecorder& recorder, std::string name) : m_recorder(recorder), m_name(std::move(name)) {}
  bool Execute(Containers::IConstNamedAttributes const& attributes) override
  {
    return m_recorder.Open(m_name.c_str(), attributes);
  }

private:
  CTreeRecorder& m_recorder;
  std::string m_name;
};

class CClose : public SkinEngine::CSkinParser::CloseCommand
{
public:
  explicit CClose(CTreeRecorder& recorder) : m_recorder(recorder) {}
  bool Execute() override { return m_recorder.Close(); }

private:
  CTreeRecorder& m_recorder;
};

// The elements that take input (they edit a parameter or run an action).
const std::set<std::string> kControls = {
    "IMAGE_PARAM_BUTTON",
    "INVISIBLE_PARAM_BUTTON",
    "IMAGE_PARAM_TOGGLE_SWITCH",
    "INVISIBLE_PARAM_TOGGLE_SWITCH",
    "IMAGE_PARAM_SLIDER",
    "IMAGE_PARAM_KNOB",
    "IMAGE_PARAM_MENU_BUTTON",
    "INVISIBLE_PARAM_MENU_BUTTON",
    "XYZ_PARAM_SCRATCH_PAD",
    "XYZ_IMAGE_PARAM_JOYSTICK",
    "XY_PARAM_PAD",
    "XY_ZOOM_SELECT_PAD",
    "PARAM_TEXT_CONTROL",
    "PARAM_TEXT_EDIT_BOX",
    "TEXT_EDIT_BOX",
    "TEXT_FIELD",
    "IMAGE_ACTION_BUTTON",
    "INVISIBLE_ACTION_BUTTON",
};

// A missing attribute and an empty one both come back as an empty string, and the checks treat
// them alike.
std::string Attribute(SNode const& node, char const* name)
{
  auto const found = node.attributes.find(name);
  return found == node.attributes.end() ? std::string() : found->second;
}

// Every control below node; what is wrong with each, appended to problems.
void WalkControls(SNode const& node, int* controls, std::vector<std::string>* problems)
{
  for (auto const& child : node.children) {
    // Recursing before the kControls test means controls nested in panels or in other controls are
    // visited too, and inner problems are listed before outer ones.
    WalkControls(*child, controls, problems);
    if (kControls.count(child->name) == 0)
      continue;
    ++*controls;
    const std::string param =
        child->name == "XYZ_IMAGE_PARAM_JOYSTICK" ? Attribute(*child, "y_param_id") : Attribute(*child, "param_id");
    const std::string what = child->name + " " + (param.empty() ? Attribute(*child, "action") : param);
    SNode const* tip = nullptr;
    // Only direct children count as the control's tip; with several, the last one is checked.
    for (auto const& inner : child->children)
      if (inner->name == "TOOLTIP" || inner->name == "PARAM_TOOLTIP")
        tip = inner.get();
    if (tip == nullptr) {
      problems->push_back(what + ": no tip");
      continue;
    }
    // A TOOLTIP holds fixed text, which is enough for an action control but is reported for any
    // control with a parameter.
    if (tip->name == "TOOLTIP") {
      if (Attribute(*tip, "text").empty())
        problems->push_back(what + ": a tip without text");
      if (!param.empty())
        problems->push_back(what + ": a tip without the value");
      continue;
    }
    const std::string content = Attribute(*tip, "content");
    // The name: the parameter's own, or text of the tip's before the value.
    const std::size_t value = std::min(content.find("{value}"), content.find("{text_value}"));
    // Without {name}, at least three characters must precede the value: "Pan: {value}" puts it at
    // 5 and passes, while "{value}" puts it at 0 and is reported.
    const bool named = content.find("{name}") != std::string::npos || (value != std::string::npos && value > 2);
    if (!named)
      problems->push_back(what + ": the tip '" + content + "' does not name it");
    if (!param.empty()) {
      // For the joystick param is its y_param_id, so the tip's param_id has to match that one.
      if (Attribute(*tip, "param_id") != param)
        problems->push_back(what + ": the tip shows " + Attribute(*tip, "param_id"));
      if (value == std::string::npos)
        problems->push_back(what + ": the tip '" + content + "' gives no value");
    }
  }
}

class FactorySkins : public ::testing::TestWithParam<char const*>
{};

TEST_P(FactorySkins, EveryControlHasATipWithItsNameAndValue)
{
  CoreUtilities::CMemMessageLog log;
  SkinEngine::CSkinParser parser(log);
  parser.SetRootElementName("SKIN");
  CTreeRecorder recorder;
  // SKIN and MODEL are added by hand to the names from the two tables; the set gives a name found
  // in both tables just one pair of handlers.
  std::set<std::string> names = {"SKIN", "MODEL"};
  SkinEngine::CUIElementTable const& ui = SkinEngine::SkinUIElementHandlers();
  for (std::size_t i = 0; i < ui.GetCount(); ++i)
    names.insert(ui.Get(i).GetName());
  SkinEngine::CModelElementTable const& model = SkinEngine::ModelElementHandlers();
  for (std::size_t i = 0; i < model.GetCount(); ++i)
    names.insert(model.Get(i).GetName());
  for (std::string const& name : names) {
    parser.SetElementHandler(name.c_str(), new COpen(recorder, name));
    parser.SetElementCloseHandler(name.c_str(), new CClose(recorder));
  }
  const std::string path = std::string(HALYARD_SOURCE_DIR) + "/editions/" + GetParam() + "/Skins/default.xml";
  ASSERT_TRUE(parser.ParseFile(path.c_str())) << path;

  int controls = 0;
  std::vector<std::string> problems;
  WalkControls(recorder.Root(), &controls, &problems);
  // Without this lower bound, a walk that found no controls would report no problems and pass.
  EXPECT_GT(controls, 20) << "the walk reached the controls";
  // ADD_FAILURE does not end the test, so one run lists every problem in the skin.
  for (std::string const& problem : problems)
    ADD_FAILURE() << GetParam() << ": " << problem;
}

// Each value is the edition's directory name under editions and becomes part of the skin path.
INSTANTIATE_TEST_SUITE_P(Editions, FactorySkins, ::testing::Values("dual", "mono"));

}  // namespace
