/*
 * Feeds small skin texts to a real parser and compares the openings and closings noted by the
 * registered handlers, and the texts of its log, with exact expected lists. A run goes from a file
 * on the disk or in memory through includes, templates, repeats and recordings to the handlers,
 * while errors go to the log and turn the result false. Parser, log and event list belong to the
 * fixture and live for a whole test, so a test that runs the parser more than once clears the
 * lists in between. Memory files and allowed folders are set through free functions that take no
 * parser, so the tests that set them also take them back.
 */
#include "SkinParserFixture.h"

#include "Orchid/Serialization/MemDataObject.h"
#include "Orchid/SkinEngine/Parser/MemorySkinFiles.h"
#include "Orchid/SkinEngine/Parser/SkinFileFolders.h"

#include <clocale>
#include <string>

namespace skin_testing {
namespace {

using Orchid::SkinEngine::CSkinParser;

class SkinParserTest : public SkinParserFixture
{
protected:
  SkinParserTest()
  {
    // Note registers handlers and nothing more, so the root name has to be set here; the root
    // tests below depend on it for their messages.
    parser.SetRootElementName("SKIN");
    Note({"SKIN", "ROW", "KNOB", "TEXT"});
  }
};

TEST_F(SkinParserTest, DispatchesOpeningsWithAttributesAndClosingsInDocumentOrder)
{
  // An empty element such as KNOB still gives an opening and a closing. DescribeAttributes sorts
  // the pairs by name, so these texts say nothing about the order in which a handler receives the
  // attributes.
  EXPECT_TRUE(ParseText("<SKIN><ROW a='1' b='two'><KNOB id='k'/></ROW><TEXT/></SKIN>"));
  EXPECT_EQ(events, (std::vector<std::string>{"<SKIN>", "<ROW a=1 b=two>", "<KNOB id=k>", "</KNOB>", "</ROW>", "<TEXT>",
                                              "</TEXT>", "</SKIN>"}));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(SkinParserTest, AttributeTextsArriveAsUTF8)
{
  // The value mixes raw UTF-8 bytes, a character reference above U+FFFF and a named entity.
  // U+1F600 must arrive as the four bytes F0 9F 98 80, not as two surrogates of three bytes each.
  EXPECT_TRUE(ParseText("<SKIN><TEXT text='\xC3\xA9t\xC3\xA9 &#x1F600; &lt;'/></SKIN>"));
  ASSERT_EQ(events.size(), 4u);
  // Of the two brackets at the end, the first is the decoded &lt; and the second is the one
  // CNotingOpen adds.
  EXPECT_EQ(events[1], "<TEXT text=\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80 <>");
}

// One faulty placement of the root element, with the single error and the events it must leave.
struct RootCase
{
  char const* what;
  char const* main;
  char const* included;  // written as inc.xml when not null
  char const* error;
  std::vector<std::string> events;
};

TEST_F(SkinParserTest, RootElementIsRequiredFirstAndReservedAfterwards)
{
  // In all three rows the misplaced element itself is not dispatched but its children are. With
  // the wrong root, ROW is dropped and the KNOB inside it is still opened and closed, while the
  // run as a whole fails.
  RootCase const cases[] = {
      {"wrong root",
       "<ROW><KNOB/></ROW>",
       nullptr,
       "E: Invalid file: root element must be 'SKIN'",
       {"<KNOB>", "</KNOB>"}},
      {"nested root",
       "<SKIN><SKIN/><KNOB/></SKIN>",
       nullptr,
       "E: Invalid file: 'SKIN' is reserved for root element",
       {"<SKIN>", "<KNOB>", "</KNOB>", "</SKIN>"}},
      {"root of an included file",
       "<SKIN><INCLUDE file='inc.xml'/></SKIN>",
       "<SKIN><KNOB/></SKIN>",
       "E: Invalid file: 'SKIN' is reserved for root element",
       {"<SKIN>", "<KNOB>", "</KNOB>", "</SKIN>"}},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    events.clear();
    log.Clear();
    // The included file has to be on the disk before ParseText, which writes main.xml and reads it
    // in one go.
    if (c.included != nullptr) {
      Write("inc.xml", c.included);
    }
    EXPECT_FALSE(ParseText(c.main));
    EXPECT_EQ(Messages(), std::vector<std::string>{c.error});
    EXPECT_EQ(events, c.events);
  }
}

TEST_F(SkinParserTest, FilesWithNonASCIINamesAreRead)
{
  // Folder, skin and included file all carry two-byte UTF-8 characters, so both the path given to
  // ParseFile and the one built from the INCLUDE attribute have to survive the way to the file
  // system.
  folder.MakeFolder("h\xC3\xA9lice");
  Write("h\xC3\xA9lice/\xC3\xA9l\xC3\xA9ment.xml", "<KNOB/>");
  Write("h\xC3\xA9lice/skin.xml", "<SKIN><INCLUDE file='\xC3\xA9l\xC3\xA9ment.xml'/></SKIN>");
  EXPECT_TRUE(parser.ParseFile(PathOf("h\xC3\xA9lice/skin.xml").c_str()));
  EXPECT_EQ(events, (std::vector<std::string>{"<SKIN>", "<KNOB>", "</KNOB>", "</SKIN>"}));
}

// An element nobody knows is skipped with a warning at its line, unless the pass is told that
// it does not know every element (a pre-parse).
TEST_F(SkinParserTest, UnknownElementIsSkippedWithAWarning)
{
  EXPECT_TRUE(ParseText("<SKIN>\n<GADGET><KNOB/></GADGET></SKIN>"));
  EXPECT_EQ(Messages(), std::vector<std::string>{"W: main.xml, line 2: Skipping 'GADGET': unknown tag"});
  EXPECT_EQ(events, (std::vector<std::string>{"<SKIN>", "<KNOB>", "</KNOB>", "</SKIN>"}));

  // With reporting off the element is skipped in silence. The log is cleared first because it
  // still holds the warning of the first run.
  parser.SetUnknownElementsReported(false);
  log.Clear();
  EXPECT_TRUE(ParseText("<SKIN><GADGET/></SKIN>"));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(SkinParserTest, FailingHandlerFailsTheRunButReadingGoesOn)
{
  // BAD gets an opening handler that answers false and no closing handler, which is why the
  // expected events hold no closing for it. The KNOB after it shows that a refusal is remembered
  // for the result without ending the run.
  parser.SetElementHandler("BAD", new CNotingOpen(events, "BAD", false));
  EXPECT_FALSE(ParseText("<SKIN><BAD/><KNOB/></SKIN>"));
  EXPECT_EQ(events, (std::vector<std::string>{"<SKIN>", "<BAD>", "<KNOB>", "</KNOB>", "</SKIN>"}));
}

TEST_F(SkinParserTest, MissingFileIsReported)
{
  std::string const path = PathOf("absent.xml");
  EXPECT_FALSE(parser.ParseFile(path.c_str()));
  // The message carries the full path and no line, unlike errors found inside a file, which are
  // named relative to the skin.
  EXPECT_EQ(Messages(), std::vector<std::string>{"E: " + path + ": file does not exist"});
}

TEST_F(SkinParserTest, MemoryFilesAreReadBeforeTheDiskIncludesTheirOwn)
{
  // The copy on the disk holds a TEXT and the one in memory leads to a KNOB, so the events tell
  // which was read. part.xml exists in memory alone, so the include must look there too.
  Write("main.xml", "<SKIN><TEXT/></SKIN>");
  std::string const main = "<SKIN><INCLUDE file='part.xml'/></SKIN>";
  std::string const part = "<KNOB id='m'/>";
  // Memory files are found by full path, so the include has to resolve part.xml to the same text
  // as PathOf gives here.
  Orchid::SkinEngine::SetMemorySkinFile(PathOf("main.xml").c_str(), main.data(), main.size());
  Orchid::SkinEngine::SetMemorySkinFile(PathOf("part.xml").c_str(), part.data(), part.size());
  EXPECT_TRUE(parser.ParseFile(PathOf("main.xml").c_str()));
  EXPECT_EQ(events, (std::vector<std::string>{"<SKIN>", "<KNOB id=m>", "</KNOB>", "</SKIN>"}));

  // Once removed, the file on the disk is read again; a missing one is missing.
  Orchid::SkinEngine::ClearMemorySkinFiles();
  events.clear();
  EXPECT_TRUE(parser.ParseFile(PathOf("main.xml").c_str()));
  EXPECT_EQ(events, (std::vector<std::string>{"<SKIN>", "<TEXT>", "</TEXT>", "</SKIN>"}));
  // This parser has no handlers and no root name; the false result comes from part.xml never
  // having been written to the disk.
  CSkinParser fresh(log);
  EXPECT_FALSE(fresh.ParseFile(PathOf("part.xml").c_str()));
}

TEST_F(SkinParserTest, MalformedIncludedFileIsReportedRelativeToTheRootAndClosesWhatItOpened)
{
  folder.MakeFolder("parts");
  Write("parts/bad.xml", "<ROW>\n<KNOB>\n</ROW>");
  EXPECT_FALSE(ParseText("<SKIN><INCLUDE file='parts/bad.xml'/><TEXT/></SKIN>"));
  auto const messages = Messages();
  ASSERT_EQ(messages.size(), 1u);
  // Only the start of the message is compared, because the words after it are the XML library's
  // own.
  EXPECT_EQ(messages[0].rfind("E: parts/bad.xml, line 3: XML error: ", 0), 0u) << messages[0];
  EXPECT_EQ(events, (std::vector<std::string>{"<SKIN>", "<ROW>", "<KNOB>", "</KNOB>", "</ROW>", "<TEXT>", "</TEXT>",
                                              "</SKIN>"}));
}

TEST_F(SkinParserTest, BodyCutShortByAnErrorPlaysWithTheLineOfTheLastElement)
{
  EXPECT_FALSE(ParseText("<SKIN>\n<REPEAT count='2'><REPEAT count='x'><KNOB/></REPEAT><TEXT/>\n<broken"));
  auto const messages = Messages();
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0].rfind("E: main.xml, line 3: XML error: ", 0), 0u) << messages[0];
  EXPECT_EQ(messages[1], "E: main.xml, line 2: REPEAT, count: formula 'x': unknown name 'x'");
  EXPECT_EQ(messages[2], messages[1]);
  EXPECT_EQ(events, (std::vector<std::string>{"<SKIN>", "<TEXT>", "</TEXT>", "<TEXT>", "</TEXT>", "</SKIN>"}));
}

TEST_F(SkinParserTest, ExternalEntitiesAndDTDsAreNeverRead)
{
  Write("secret.txt", "SECRET");
  // The document names a DTD that is not on the disk and an entity kept in another file, and the
  // run must succeed without either.
  EXPECT_TRUE(ParseText("<?xml version='1.0'?>\n"
                        "<!DOCTYPE SKIN SYSTEM 'missing.dtd' [<!ENTITY leak SYSTEM 'secret.txt'>]>\n"
                        "<SKIN><TEXT>&leak;</TEXT></SKIN>"));
  EXPECT_EQ(events, (std::vector<std::string>{"<SKIN>", "<TEXT>", "</TEXT>", "</SKIN>"}));
  // The noting handlers record attributes and not text between tags, so the log is searched as
  // well, information messages included.
  for (auto const& message : Messages(true)) {
    EXPECT_EQ(message.find("SECRET"), std::string::npos) << message;
  }
}

TEST_F(SkinParserTest, EntityExpansionIsBounded)
{
  // Entity a0 holds 10 characters and each further one refers ten times to the one before: a1
  // stands for 100 characters, a2 for 1000, and a9 for 10 to the power of 10, from a document of a
  // few hundred bytes.
  std::string doc = "<?xml version='1.0'?>\n<!DOCTYPE SKIN [<!ENTITY a0 'xxxxxxxxxx'>";
  for (int level = 1; level < 10; ++level) {
    std::string const previous = "&a" + std::to_string(level - 1) + ";";
    std::string value;
    for (int copy = 0; copy < 10; ++copy) {
      value += previous;
    }
    doc += "<!ENTITY a" + std::to_string(level) + " '" + value + "'>";
  }
  doc += "]>\n<SKIN><TEXT text='&a9;'/></SKIN>";
  EXPECT_FALSE(ParseText(doc));
  // The wording is left open; what counts is that the run fails, says something and comes back.
  EXPECT_FALSE(Messages().empty());
}

TEST_F(SkinParserTest, TemplateInstantiatingItselfStopsAt256NestedInstantiations)
{
  int knobs = 0;
  // Counts openings in place of the noting handler for KNOB. The counter is held by reference, so
  // it has to outlive the runs that use the handler.
  struct CCount : CSkinParser::OpenCommand
  {
    explicit CCount(int& n) : count(n) {}
    bool Execute(IConstNamedAttributes const&) override { return ++count, true; }
    int& count;
  };
  parser.SetElementHandler("KNOB", new CCount(knobs));
  // LOOP plays a KNOB and then itself, so the number of KNOB openings equals the number of nested
  // instantiations. The 256th still plays and the next one is refused with one message, not one
  // for each level on the way back.
  EXPECT_FALSE(ParseText("<SKIN><TEMPLATE id='LOOP'><KNOB/><LOOP/></TEMPLATE><LOOP/></SKIN>"));
  EXPECT_EQ(knobs, 256);
  EXPECT_EQ(Messages(), std::vector<std::string>{"E: main.xml, line 1: 'LOOP': the template is used inside itself "
                                                 "more than 256 times over; it is not played further"});
}

TEST_F(SkinParserTest, CycleOfManyTemplatesIsCutByTheNestingLimit)
{
  std::string text = "<SKIN>";
  int const templates = 8;
  for (int index = 0; index < templates; ++index) {
    // Each template plays the next, and the modulo makes T7 lead back to T0. With 8 templates in
    // the circle, the limit of 256 uses of one template would need about 2048 nested
    // instantiations, so the limit of 1024 element levels is met first.
    text += "<TEMPLATE id='T" + std::to_string(index) + "'><KNOB/><T" + std::to_string((index + 1) % templates) +
            "/></TEMPLATE>";
  }
  text += "<T0/><TEXT/></SKIN>";
  EXPECT_FALSE(ParseText(text));
  EXPECT_EQ(Messages(), std::vector<std::string>{
                            "E: main.xml, line 1: elements nested deeper than 1024 levels; reading stops here"});
  // Stopping in the depths must still close what was opened: as many KNOB closings as openings,
  // and the closing of SKIN last.
  EXPECT_EQ(std::count(events.begin(), events.end(), "<KNOB>"), std::count(events.begin(), events.end(), "</KNOB>"));
  EXPECT_EQ(events.back(), "</SKIN>");
  EXPECT_EQ(std::count(events.begin(), events.end(), "<TEXT>"), 0) << "reading stopped at the limit";
}

TEST_F(SkinParserTest, DefinitionNamedLikeARegisteredElementIsRefused)
{
  // INCLUDE is an element of the parser itself, so a definition may not take its name. The bare
  // INCLUDE that follows can add messages of its own, hence the comparison of the first message
  // alone.
  EXPECT_FALSE(ParseText("<SKIN><DEFINE><INCLUDE base_type='ROW'/></DEFINE><INCLUDE/></SKIN>"));
  auto const messages = Messages();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages[0],
            "E: main.xml, line 1: INCLUDE: you cannot redefine reserved elements. Please choose another name for your "
            "definition");
  EXPECT_EQ(parser.GetDefines().GetCount(), 0);
}

TEST_F(SkinParserTest, RefusedDefinitionChildDoesNotRunTheCloseHandlerOfItsName)
{
  // The child named like REPEAT must neither start nor end a repetition.
  EXPECT_FALSE(ParseText("<SKIN><DEFINE><REPEAT base_type='ROW'/></DEFINE><KNOB/></SKIN>"));
  // The KNOB must come out exactly once, straight away: a repetition started by the refused child
  // would have held it back as part of a body.
  EXPECT_EQ(events, (std::vector<std::string>{"<SKIN>", "<KNOB>", "</KNOB>", "</SKIN>"}));
}

// Opens a recording on COLLECTION and keeps what it recorded when the element closes.
class CCollectionHandler
{
public:
  explicit CCollectionHandler(CSkinParser& parser) : m_parser(parser) {}
  bool Open(IConstNamedAttributes const&)
  {
    // The handler's own address serves as a tag, which the parser hands back together with the
    // recording.
    m_parser.StartRecording(this);
    return true;
  }
  bool Close()
  {
    void* tag = nullptr;
    // The caller owns the returned template, and reset frees the one kept from an earlier
    // COLLECTION. This has to happen in the close handler, when the content has been recorded in
    // full.
    recorded.reset(m_parser.GetRecordedTemplate(&tag));
    // Comparing the tag tells whether the recording that was handed back is the one this object
    // started.
    ownerSeen = tag == this;
    return true;
  }
  std::unique_ptr<Orchid::SkinEngine::IParsedTemplate> recorded;
  bool ownerSeen = false;

private:
  CSkinParser& m_parser;
};

TEST_F(SkinParserTest, RecordedContentIsKeptAfterSubstitutionAndNotDispatched)
{
  // The handler is a local object registered by address, so no run may follow once the test has
  // ended.
  CCollectionHandler collection(parser);
  parser.RegisterElementHandler("COLLECTION", &collection, &CCollectionHandler::Open);
  parser.RegisterElementCloseHandler("COLLECTION", &collection, &CCollectionHandler::Close);
  EXPECT_TRUE(ParseText("<SKIN><VARIABLE id='v' value='1'/>"
                        "<COLLECTION><KNOB id='k$v$'/><VARIABLE id='w' value='2'/></COLLECTION><TEXT/></SKIN>"));
  // Neither the KNOB nor the VARIABLE inside COLLECTION reached a handler, and the TEXT after it
  // did, so dispatching resumed when the recording was fetched.
  EXPECT_EQ(events, (std::vector<std::string>{"<SKIN>", "<TEXT>", "</TEXT>", "</SKIN>"}));
  ASSERT_NE(collection.recorded, nullptr);
  EXPECT_TRUE(collection.ownerSeen);

  // The replay goes to a plain handler instead of the parser, so what was recorded shows up
  // unprocessed. The variable v was already replaced during recording, giving k1, while the inner
  // VARIABLE was stored as an element and not carried out.
  CNotingHandler replay;
  Orchid::Containers::CNamedAttributes none;
  std::unique_ptr<Orchid::SkinEngine::IParsedTemplateInstance> pending(collection.recorded->Instantiate(none, replay));
  // A null result means that nothing is left to play: without a content place the whole recording
  // is handed over within Instantiate.
  EXPECT_EQ(pending, nullptr);
  EXPECT_EQ(replay.events,
            (std::vector<std::string>{"<KNOB id=k1>", "</KNOB>", "<VARIABLE id=w value=2>", "</VARIABLE>"}));
}

TEST_F(SkinParserTest, RecordedContentReplaysThroughTheParserOutsideARunWithItsOwnBudget)
{
  CCollectionHandler collection(parser);
  parser.RegisterElementHandler("COLLECTION", &collection, &CCollectionHandler::Open);
  parser.RegisterElementCloseHandler("COLLECTION", &collection, &CCollectionHandler::Close);
  EXPECT_TRUE(ParseText("<SKIN><COLLECTION><KNOB i='1'/><KNOB i='2'/></COLLECTION></SKIN>"));
  ASSERT_NE(collection.recorded, nullptr);
  // The limit is set after the recording run, which itself reads four elements and would not fit.
  // The three replays dispatch six elements together, so they can pass a limit of 2 only if the
  // count starts anew for each replay.
  parser.SetElementLimit(2);
  for (int replay = 0; replay < 3; ++replay) {
    SCOPED_TRACE(replay);
    events.clear();
    Orchid::Containers::CNamedAttributes none;
    // With the parser as receiver, the recorded elements reach the handlers registered for their
    // names although no run is under way.
    std::unique_ptr<Orchid::SkinEngine::IParsedTemplateInstance> pending(
        collection.recorded->Instantiate(none, parser));
    EXPECT_EQ(events, (std::vector<std::string>{"<KNOB i=1>", "</KNOB>", "<KNOB i=2>", "</KNOB>"}));
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(SkinParserTest, RunStateDoesNotSurviveTheRun)
{
  EXPECT_TRUE(ParseText("<SKIN><VARIABLE id='v' value='1'/><DEFINE><BIG base_type='KNOB'/></DEFINE>"
                        "<TEMPLATE id='T'><ROW/></TEMPLATE></SKIN>"));
  // Variables, definitions, templates and the root folder belong to one run and must be gone as
  // soon as ParseFile returns.
  EXPECT_EQ(parser.GetVariable("v"), nullptr);
  EXPECT_EQ(parser.GetDefines().GetCount(), 0);
  EXPECT_EQ(parser.GetTemplates().Find("T"), nullptr);
  EXPECT_STREQ(parser.GetRootFolder(), "");

  events.clear();
  // The second run uses the names of the first. T and BIG are now unknown elements, skipped
  // without failing the run, and $v$ stays in the text as written because no variable of that name
  // exists.
  EXPECT_TRUE(ParseText("<SKIN><T/><BIG/><TEXT text='$v$'/></SKIN>"));
  EXPECT_EQ(events, (std::vector<std::string>{"<SKIN>", "<TEXT text=$v$>", "</TEXT>", "</SKIN>"}));
}

TEST_F(SkinParserTest, RunLeavesTheProcessLocaleAlone)
{
  // A null second argument asks for the locale without setting it. The answer is copied into a
  // string because a later setlocale call may overwrite the buffer it points to.
  std::string const before = std::setlocale(LC_ALL, nullptr);
  EXPECT_TRUE(ParseText("<SKIN><KNOB/></SKIN>"));
  EXPECT_EQ(std::string(std::setlocale(LC_ALL, nullptr)), before);
}

TEST_F(SkinParserTest, IncludesThatLoopAreRefused)
{
  // The file is read once, so ROW appears once, and the include met inside it is refused. The
  // message places the error by the short name and gives the looping file by its full path.
  Write("self.xml", "<ROW><INCLUDE file='self.xml'/></ROW>");
  EXPECT_FALSE(ParseText("<SKIN><INCLUDE file='self.xml'/></SKIN>"));
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{"E: self.xml, line 1: " + PathOf("self.xml") + ": the file includes itself"}));
  EXPECT_EQ(events, (std::vector<std::string>{"<SKIN>", "<ROW>", "</ROW>", "</SKIN>"}));
}

// skins/mine/skin.xml beside skins/other/ and outside/, which hold files a skin must not read.
class SkinIncludeFoldersTest : public SkinParserTest
{
protected:
  SkinIncludeFoldersTest()
  {
    // Parents stand before their children in the list, so that each folder is made inside one that
    // exists.
    for (char const* name : {"skins", "skins/mine", "skins/mine/parts", "skins/other", "outside"})
      folder.MakeFolder(name);
    Write("outside/inc.xml", "<KNOB id='outside'/>");
    Write("skins/other/knob.xml", "<KNOB id='other'/>");
    Write("skins/mine/parts/a.xml", "<KNOB id='mine'/>");
    // The link targets are relative to the folder holding the link: two steps up from skins/mine
    // lead to the temporary folder and from there to outside.
    folder.MakeLink("../../outside/inc.xml", "skins/mine/link.xml");
    folder.MakeLink("../../outside", "skins/mine/linked");
  }
  bool ParseSkin(std::string const& body)
  {
    Write("skins/mine/skin.xml", "<SKIN>\n" + body + "\n</SKIN>");
    return parser.ParseFile(PathOf("skins/mine/skin.xml").c_str());
  }
  // Builds the expected refusal: the file holding the include, the resolved path, and the link's
  // target when the path looks acceptable but leads elsewhere.
  static std::string Refused(std::string const& where, std::string const& path, std::string const& leadsTo = "")
  {
    return "E: " + where + ", line 2: '" + path + "': the file lies outside the skin's folders" +
           (leadsTo.empty() ? "" : " (it leads to '" + leadsTo + "')") + ".";
  }
};

TEST_F(SkinIncludeFoldersTest, IncludesOutsideTheSkinsFoldersAreRefusedUnread)
{
  std::string const root = folder.Path();
  struct Row
  {
    std::string file;
    std::string message;
  };
  Row const rows[] = {
      {"../../outside/inc.xml", Refused("skin.xml", root + "/outside/inc.xml")},
      {"../../../../../../../../etc/hostname", Refused("skin.xml", "/etc/hostname")},
      {"/etc/hostname", Refused("skin.xml", "/etc/hostname")},
      {root + "/outside/inc.xml", Refused("skin.xml", root + "/outside/inc.xml")},
      {root + "/skins/mine/../../outside/inc.xml", Refused("skin.xml", root + "/outside/inc.xml")},
      {"link.xml", Refused("skin.xml", root + "/skins/mine/link.xml", root + "/outside/inc.xml")},
      {"linked/inc.xml", Refused("skin.xml", root + "/skins/mine/linked/inc.xml", root + "/outside/inc.xml")},
      {"linked/missing.xml",
       Refused("skin.xml", root + "/skins/mine/linked/missing.xml", root + "/outside/missing.xml")},
      {"../other/knob.xml", Refused("skin.xml", root + "/skins/other/knob.xml")},
  };
  for (Row const& row : rows) {
    for (char const* element : {"INCLUDE", "INCLUDE_ONCE"}) {
      SCOPED_TRACE(std::string(element) + " " + row.file);
      log.Clear();
      events.clear();
      EXPECT_FALSE(ParseSkin("<" + std::string(element) + " file='" + row.file + "'/>"));
      // Information messages are included, so the refusal has to be the only thing logged.
      EXPECT_EQ(Messages(true), std::vector<std::string>{row.message});
      EXPECT_EQ(events, (std::vector<std::string>{"<SKIN>", "</SKIN>"}));
    }
  }
}

TEST_F(SkinIncludeFoldersTest, AnAbsoluteIncludeIsTakenAsItStandsAndAllowedFoldersAreRead)
{
  std::string const root = folder.Path();
  EXPECT_TRUE(ParseSkin("<INCLUDE file='" + root + "/skins/mine/parts/a.xml'/>"));
  EXPECT_EQ(events, (std::vector<std::string>{"<SKIN>", "<KNOB id=mine>", "</KNOB>", "</SKIN>"}));

  // An included file's escape names that file; a folder the plug-in allows is readable.
  Write("skins/mine/parts/b.xml", "<ROW>\n<INCLUDE file='../outside/inc.xml'/></ROW>");
  log.Clear();
  EXPECT_FALSE(ParseSkin("<INCLUDE file='parts/b.xml'/>"));
  // The include in parts/b.xml is resolved from the skin's folder and not from parts:
  // skins/mine/../outside gives skins/outside. The place of the error is still the included file
  // and its own line.
  EXPECT_EQ(Messages(), std::vector<std::string>{Refused("parts/b.xml", root + "/skins/outside/inc.xml")});
  // The list of allowed folders is not tied to a parser. The result is therefore kept aside and
  // the folder removed right after the run, before anything is checked.
  Orchid::SkinEngine::AddSkinFileFolder((root + "/outside").c_str());
  events.clear();
  bool const allowed = ParseSkin("<INCLUDE file='../../outside/inc.xml'/>");
  Orchid::SkinEngine::RemoveSkinFileFolder((root + "/outside").c_str());
  EXPECT_TRUE(allowed);
  EXPECT_EQ(events, (std::vector<std::string>{"<SKIN>", "<KNOB id=outside>", "</KNOB>", "</SKIN>"}));
}

TEST_F(SkinParserTest, DeepNestingStopsReadingAndTheHandlersStayBalanced)
{
  std::string text = "<SKIN>";
  // Ten levels more than allowed are opened and properly closed, so the limit is the only thing
  // that can stop the run before the text added at the end.
  for (int level = 0; level < CSkinParser::kMaxNesting + 10; ++level) {
    text += "<ROW>";
  }
  for (int level = 0; level < CSkinParser::kMaxNesting + 10; ++level) {
    text += "</ROW>";
  }
  // Read on, the rest would give a TEXT and then an XML error.
  text += "<TEXT/>\n<broken";
  EXPECT_FALSE(ParseText(text));
  EXPECT_EQ(Messages(), std::vector<std::string>{
                            "E: main.xml, line 1: elements nested deeper than 1024 levels; reading stops here"});
  EXPECT_EQ(std::count(events.begin(), events.end(), "<TEXT>"), 0);
  auto const opened = std::count(events.begin(), events.end(), "<ROW>");
  // SKIN takes the first level, which leaves 1023 of the 1024 for ROW.
  EXPECT_EQ(opened, CSkinParser::kMaxNesting - 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "</ROW>"), opened);
}

// Shapes of file that kept the XML reader busy for seconds to minutes (attributes by the
// million in one tag or declared for one element, an entity whose text a few thousand
// references multiply into gigabytes) are refused before the work, naming the line.
TEST_F(SkinParserTest, FilesThatWouldStallTheReaderAreRefusedBeforeTheWork)
{
  std::string crowded = "<SKIN>\n<!-- <TEXT a='1'/> -->\n<ROW";
  for (int i = 0; i <= CSkinParser::kMaxAttributes; ++i)
    crowded += " a" + std::to_string(i) + "='='";
  crowded += "/><TEXT/></SKIN>";
  // Here the attributes are declared and not written. The apostrophe in the comment before them
  // must not be taken for the start of a quoted value.
  std::string declared = "<?xml version='1.0'?>\n<!DOCTYPE SKIN [<!-- don't -->\n<!ATTLIST ROW";
  for (int i = 0; i <= CSkinParser::kMaxAttributes; ++i)
    declared += " a" + std::to_string(i) + " CDATA 'x'";
  declared += ">]>\n<SKIN><ROW/><TEXT/></SKIN>";
  // The entity is one character over its limit of 1024, and the error names the line of its
  // declaration, not the line that refers to it.
  std::string const entity = "<?xml version='1.0'?>\n<!DOCTYPE SKIN [<!ENTITY big '" + std::string(1025, 'x') +
                             "'>]>\n<SKIN><TEXT text='&big;&big;'/></SKIN>";
  struct Row
  {
    std::string text;
    std::string message;
  } const rows[] = {
      {crowded, "E: main.xml, line 3: 'ROW' has more than 1024 attributes; reading stops here"},
      {declared, "E: main.xml, line 3: 'ROW' is declared with more than 1024 attributes; reading stops here"},
      {entity, "E: main.xml, line 2: the entity 'big' is longer than 1024 characters; reading stops here"},
  };
  for (Row const& row : rows) {
    SCOPED_TRACE(row.message);
    log.Clear();
    events.clear();
    EXPECT_FALSE(ParseText(row.text));
    EXPECT_EQ(Messages(), std::vector<std::string>{row.message});
    EXPECT_EQ(std::count(events.begin(), events.end(), "<TEXT>"), 0) << "reading stopped";
  }
  // Within the limits the same shapes read as before.
  EXPECT_TRUE(ParseText("<?xml version='1.0'?>\n<!DOCTYPE SKIN [<!ENTITY small 'xy'><!ATTLIST ROW b CDATA 'z'>]>\n"
                        "<SKIN><ROW a='1'/><TEXT text='&small;'/></SKIN>"));
  // ROW does not write b itself; the value z is the default from its declaration.
  EXPECT_EQ(events,
            (std::vector<std::string>{"<SKIN>", "<ROW a=1 b=z>", "</ROW>", "<TEXT text=xy>", "</TEXT>", "</SKIN>"}));
}

TEST_F(SkinParserTest, ElementLimitStopsARunThatProducesTooMuch)
{
  parser.SetElementLimit(50);
  // The count would ask for a thousand million passes. Each KNOB leaves two events and costs at
  // least one unit, so 50 units keep the list under 100 entries, and the last KNOB opened is still
  // closed.
  EXPECT_FALSE(ParseText("<SKIN><REPEAT count='1000000000'><KNOB/></REPEAT><TEXT/></SKIN>"));
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"E: main.xml, line 1: the skin needs more than the 50 units of work a skin may "
                                     "take (elements, attributes, blocks of text, widgets and the pixels they draw); "
                                     "reading stops here"});
  EXPECT_LT(events.size(), 100u);
  EXPECT_EQ(std::count(events.begin(), events.end(), "<KNOB>"), std::count(events.begin(), events.end(), "</KNOB>"));
}

TEST_F(SkinParserTest, ElementLimitCountsAttributesAndTheirText)
{
  // Each KNOB costs 1 + 1 attribute + 128 / 32 blocks of text = 6 units. Reading SKIN (1),
  // REPEAT (2) and the recorded KNOB (6) costs 9, and every pass 1 + 6 more: 7 passes fit.
  parser.SetElementLimit(9 + 7 * 7 + 4);
  // The limit is 62 units. After seven passes 9 + 49 = 58 are used, and the 4 left over are too
  // few for an eighth, which needs 7.
  EXPECT_FALSE(ParseText("<SKIN><REPEAT count='100'><KNOB t='" + std::string(128, 'x') + "'/></REPEAT></SKIN>"));
  // Events are matched by their beginning because the noted opening also carries the 128
  // characters of the attribute.
  EXPECT_EQ(std::count_if(events.begin(), events.end(), [](std::string const& e) { return e.rfind("<KNOB", 0) == 0; }),
            7);
}

TEST_F(SkinParserTest, PublicStateRoundTripsTheRootFolderAndCurrentFile)
{
  Orchid::Serialization::CMemDataObject stored;
  // The state is stored from inside a handler because the root folder is emptied when the run
  // ends.
  struct CCapture : CSkinParser::OpenCommand
  {
    CCapture(CSkinParser& p, Orchid::Serialization::CMemDataObject& s) : parser(p), store(s) {}
    bool Execute(IConstNamedAttributes const&) override { return parser.GetPublicState().SerializeTo(store); }
    CSkinParser& parser;
    Orchid::Serialization::CMemDataObject& store;
  };
  parser.SetElementHandler("KNOB", new CCapture(parser, stored));
  EXPECT_TRUE(ParseText("<SKIN><KNOB/></SKIN>"));

  // A parser that has never run takes over the stored state, so both values can only come from the
  // store. The root folder keeps its closing slash.
  CSkinParser other(log);
  ASSERT_TRUE(other.GetPublicState().DeSerializeFrom(stored));
  EXPECT_EQ(std::string(other.GetRootFolder()), folder.Path() + "/");
  EXPECT_EQ(std::string(other.GetCurrentFile()), PathOf("main.xml"));

  Orchid::Serialization::CMemDataObject partial;
  // This store holds the folder without the current file. Reading it must fail as a whole and
  // leave the folder taken over before, not a mixture of both.
  partial.WriteString("rootFilePath", "/elsewhere/");
  EXPECT_FALSE(other.GetPublicState().DeSerializeFrom(partial));
  EXPECT_EQ(std::string(other.GetRootFolder()), folder.Path() + "/");
}

}  // namespace
}  // namespace skin_testing
