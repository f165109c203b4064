// Test support for the skin reader: skin files written into a temporary folder, a parser whose
// handlers note every opening and closing, and the messages of its log as short texts.
#pragma once

#include "Orchid/CoreUtilities/MemMessageLog.h"
#include "Orchid/SkinEngine/Parser/SkinParser.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace skin_testing {

using Orchid::Containers::IConstNamedAttributes;

// "name=value" pairs sorted by name, joined with spaces.
inline std::string DescribeAttributes(IConstNamedAttributes const& attributes)
{
  std::vector<std::string> pairs;
  std::unique_ptr<Orchid::Containers::IConstValueIterator<char const*>> names(attributes.CreateNamesIterator());
  std::unique_ptr<Orchid::Containers::IConstValueIterator<char const*>> values(attributes.CreateValuesIterator());
  for (names->First(), values->First(); !names->IsDone(); names->Next(), values->Next()) {
    pairs.push_back(std::string(names->GetValue()) + "=" + values->GetValue());
  }
  std::sort(pairs.begin(), pairs.end());
  std::string text;
  for (auto const& pair : pairs) {
    text += " " + pair;
  }
  return text;
}

// Notes "<NAME a=b>" on opening and "</NAME>" on closing, and answers as told.
class CNotingOpen : public Orchid::SkinEngine::CSkinParser::OpenCommand
{
public:
  CNotingOpen(std::vector<std::string>& events, std::string name, bool answer)
      : m_events(events), m_name(std::move(name)), m_answer(answer)
  {
  }
  bool Execute(IConstNamedAttributes const& attributes) override
  {
    m_events.push_back("<" + m_name + DescribeAttributes(attributes) + ">");
    return m_answer;
  }

private:
  std::vector<std::string>& m_events;
  std::string m_name;
  bool m_answer;
};

class CNotingClose : public Orchid::SkinEngine::CSkinParser::CloseCommand
{
public:
  CNotingClose(std::vector<std::string>& events, std::string name) : m_events(events), m_name(std::move(name)) {}
  bool Execute() override
  {
    m_events.push_back("</" + m_name + ">");
    return true;
  }

private:
  std::vector<std::string>& m_events;
  std::string m_name;
};

// Notes every element it is handed, whatever its name.
class CNotingHandler : public Orchid::SkinEngine::IParserElementHandler
{
public:
  bool OpenElement(char const* name, IConstNamedAttributes const& attributes) override
  {
    events.push_back("<" + std::string(name) + DescribeAttributes(attributes) + ">");
    return true;
  }
  bool CloseElement(char const* name) override
  {
    events.push_back("</" + std::string(name) + ">");
    return true;
  }
  std::vector<std::string> events;
};

class SkinParserFixture : public ::testing::Test
{
protected:
  SkinParserFixture() : parser(log) {}

  // Registers noting handlers for the names (answering true) and the root name "SKIN".
  void Note(std::vector<std::string> const& names, bool answer = true)
  {
    for (auto const& name : names) {
      parser.SetElementHandler(name.c_str(), new CNotingOpen(events, name, answer));
      parser.SetElementCloseHandler(name.c_str(), new CNotingClose(events, name));
    }
  }

  void Write(std::string const& relative, std::string const& text) { folder.MakeFile(relative, text); }
  std::string PathOf(std::string const& relative) const { return folder.Path() + "/" + relative; }

  // Writes the text as main.xml and parses it.
  bool ParseText(std::string const& text)
  {
    Write("main.xml", text);
    return parser.ParseFile(PathOf("main.xml").c_str());
  }

  // The log's messages as "E: text", "W: text" or "I: text".
  std::vector<std::string> Messages(bool withInformation = false) const
  {
    std::vector<std::string> texts;
    for (int index = 0; index < log.GetEntryCount(); ++index) {
      auto const& entry = log.GetEntry(index);
      if (entry.kind == 2 && !withInformation) {
        continue;
      }
      char const* prefix = entry.kind == 0 ? "E: " : entry.kind == 1 ? "W: " : "I: ";
      texts.push_back(prefix + std::string(entry.text.CStr()));
    }
    return texts;
  }

  bool HasMessage(std::string const& text) const
  {
    auto const all = Messages(true);
    return std::find(all.begin(), all.end(), text) != all.end();
  }

  testing_support::TempFolder folder;
  Orchid::CoreUtilities::CMemMessageLog log;
  Orchid::SkinEngine::CSkinParser parser;
  std::vector<std::string> events;
};

}  // namespace skin_testing
