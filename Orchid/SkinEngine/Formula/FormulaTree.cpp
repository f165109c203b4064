/*
 * Runs the generated lexer and parser over one text and copies the result into CFormulaNode
 * objects that do not depend on the runtime. The constructor checks the length, then Run lexes,
 * measures bracket nesting, parses and copies the tree, stopping at the first refusal. Errors come
 * back through C callbacks, which find the CFormulaParse through an SErrorSink stored in the
 * recognizer state. The callbacks must therefore be installed before the first token is read. The
 * tree is set last, so a refused text leaves it null.
 */
#include "Orchid/SkinEngine/Formula/FormulaTree.h"

#include "FormulaLexer.h"
#include "FormulaParser.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace Orchid {
namespace SkinEngine {

// Node types are copied from the runtime as plain integers and later compared with the
// EFormulaToken values. These checks stop the build when the generated token numbers no longer
// agree with the enum, where trees would otherwise be misread.
static_assert(kFormulaParam == PARAM && kFormulaNegate == NEGATE && kFormulaString == STRING, "token numbers");
static_assert(kFormulaOr == OR && kFormulaAnd == AND && kFormulaEquals == EQUALS && kFormulaNotEquals == NOTEQUALS,
              "token numbers");
static_assert(kFormulaLowerThan == LTH && kFormulaLowerThanEqual == LTEQ && kFormulaGreaterThan == GT &&
                  kFormulaGreaterThanEqual == GTEQ,
              "token numbers");
static_assert(kFormulaPlus == PLUS && kFormulaMinus == MINUS && kFormulaMult == MULT && kFormulaDiv == DIV &&
                  kFormulaMod == MOD && kFormulaPow == POW && kFormulaNot == NOT,
              "token numbers");
static_assert(kFormulaInteger == INTEGER && kFormulaFloat == FLOAT && kFormulaDateTime == DATETIME &&
                  kFormulaBoolean == BOOLEAN && kFormulaIdent == IDENT,
              "token numbers");
static_assert(kFormulaLeftParen == LPAREN && kFormulaRightParen == RPAREN && kFormulaComma == COMMA, "token numbers");

// The returned reference points into the children vector, so adding another child to the same node
// may invalidate it. CopyChildren therefore finishes one child's whole subtree before it adds the
// next.
CFormulaNode& CFormulaNode::AddChild(int childType, std::string childText)
{
  children.emplace_back(childType, std::move(childText));
  return children.back();
}

namespace {

// The recognizers' objects, freed in the order the runtime needs: parser, tokens, lexer, input.
struct SRecognizers
{
  pANTLR3_INPUT_STREAM input = nullptr;
  pFormulaLexer lexer = nullptr;
  pANTLR3_COMMON_TOKEN_STREAM tokens = nullptr;
  pFormulaParser parser = nullptr;

  // Members start as null and are filled in creation order, so this also cleans up after an early
  // return from Run when only some of them exist.
  ~SRecognizers()
  {
    if (parser)
      parser->free(parser);
    if (tokens)
      tokens->free(tokens);
    if (lexer)
      lexer->free(lexer);
    if (input)
      input->close(input);
  }
};

// A short, printable rendering of some formula text.
std::string Quote(const char* text, size_t length)
{
  // The limit counts input bytes, not output characters: a byte outside printable ASCII takes four
  // characters, for example \x0A for a line feed.
  constexpr size_t kMaxShown = 32;
  std::string out = "'";
  for (size_t i = 0; i < length && i < kMaxShown; ++i) {
    // Without the unsigned conversion a byte above 0x7F could be negative where char is signed,
    // and would print as more than two hex digits.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  if (length > kMaxShown)
    out += "...";
  out += "'";
  return out;
}

// 1-based position of a character given by its address in the formula text.
std::string At(ANTLR3_MARKER address, const char* base, int length)
{
  const ANTLR3_MARKER offset = address - reinterpret_cast<ANTLR3_MARKER>(base);
  // An offset equal to the length is accepted, as it is the position just past the text. An
  // address outside the text gives no position at all. An address 4 bytes after the base reads as
  // "at character 5".
  if (offset < 0 || offset > length)
    return "";
  return " at character " + std::to_string(static_cast<long long>(offset) + 1);
}

// What the C callbacks need to record an error and work out its position. The recognizers hold
// only a raw pointer to it, so it must outlive them.
struct SErrorSink
{
  CFormulaParse* parse;
  const char* text;
  int length;
};

// Only the punctuation tokens have a spelling. For other types the null makes OnParserError fall
// back to the "near" wording.
const char* Spelling(ANTLR3_UINT32 type)
{
  switch (type) {
  case kFormulaLeftParen: return "'('";
  case kFormulaRightParen: return "')'";
  case kFormulaComma: return "','";
  default: return nullptr;
  }
}

// Replaces the runtime's display, which prints to stderr; only the text is recorded here, the
// runtime keeps counting and recovering. Called from C: nothing may escape.
void OnParserError(pANTLR3_BASE_RECOGNIZER recognizer, pANTLR3_UINT8*)
{
  const SErrorSink* sink = static_cast<const SErrorSink*>(recognizer->state->userp);
  const pANTLR3_EXCEPTION ex = recognizer->state->exception;
  if (!sink || !ex)
    return;
  try {
    // A missing token is reported with a made-up token in its place; the real one is next.
    const char* missing = ex->type == ANTLR3_MISSING_TOKEN_EXCEPTION ? Spelling(ex->expecting) : nullptr;
    pANTLR3_COMMON_TOKEN token = static_cast<pANTLR3_COMMON_TOKEN>(ex->token);
    if (missing) {
      const pANTLR3_PARSER parser = static_cast<pANTLR3_PARSER>(recognizer->super);
      // Looks at the next token without consuming it, so the parser's recovery is not disturbed.
      token = parser && parser->tstream ? parser->tstream->_LT(parser->tstream, 1) : nullptr;
    }
    // For "(1 + 2" reported as a missing ")", the next real token is the end of input, and the
    // message becomes "syntax error: missing ')' at the end".
    const bool atEnd = !token || token->getType(token) == ANTLR3_TOKEN_EOF;
    std::string what;
    if (!atEnd) {
      const pANTLR3_STRING text = token->getText(token);
      what = text && text->chars ? Quote(reinterpret_cast<const char*>(text->chars), text->len) : "a token";
      what += At(token->getStartIndex(token), sink->text, sink->length);
    }
    std::string message;
    if (missing)
      message = "syntax error: missing " + std::string(missing) + (atEnd ? " at the end" : " before " + what);
    else if (atEnd)
      message = "syntax error: unexpected end of formula";
    else
      message = "syntax error near " + what;
    sink->parse->NoteSyntaxError(std::move(message));
  } catch (...) {
  }
}

void OnLexerError(pANTLR3_BASE_RECOGNIZER recognizer, pANTLR3_UINT8*)
{
  const SErrorSink* sink = static_cast<const SErrorSink*>(recognizer->state->userp);
  const pANTLR3_EXCEPTION ex = recognizer->state->exception;
  if (!sink)
    return;
  try {
    std::string message;
    // At the end of input there is no character to quote, so this case gets its own wording and no
    // position.
    if (!ex || ex->c == ANTLR3_CHARSTREAM_EOF) {
      message = "unexpected end of formula inside a token";
    } else {
      const char c = static_cast<char>(ex->c);
      message = "unexpected character " + Quote(&c, 1) + At(ex->index, sink->text, sink->length);
    }
    sink->parse->NoteLexicalError(std::move(message));
  } catch (...) {
  }
}

// After a lexical error, lexing resumes one character after the start of the failed token.
// The runtime's own recovery consumes a character both inside the failed rule and again
// afterwards, so "1 & 2 + 3" would silently lose the 2; seeking is the same for both calls.
void ResumeAfterTokenStart(pANTLR3_LEXER lexer)
{
  const pANTLR3_INT_STREAM chars = lexer->input->istream;
  // Token starts are addresses in the text, so adding 1 gives the next byte. Every failed token
  // thus moves the lexer forward, and lexing comes to an end.
  const ANTLR3_MARKER next = lexer->rec->state->tokenStartCharIndex + 1;
  chars->seek(chars, next);
}

std::string NodeText(pANTLR3_BASE_TREE node)
{
  const pANTLR3_STRING text = node->getText(node);
  if (!text || !text->chars)
    return std::string();
  return std::string(reinterpret_cast<const char*>(text->chars), text->len);
}

// Copies the children of `from` below `to`; false when the tree is deeper than allowed.
bool CopyChildren(pANTLR3_BASE_TREE from, CFormulaNode& to, int depth)
{
  const ANTLR3_UINT32 count = from->getChildCount(from);
  // The root is level 1, so a node on level 256 is accepted as a leaf but refused as soon as it
  // has children. The test comes before the recursion, which keeps the call depth within the same
  // limit.
  if (count > 0 && depth >= kMaxFormulaDepth)
    return false;
  for (ANTLR3_UINT32 i = 0; i < count; ++i) {
    const pANTLR3_BASE_TREE child = static_cast<pANTLR3_BASE_TREE>(from->getChild(from, i));
    if (!child)
      return false;
    CFormulaNode& copy = to.AddChild(static_cast<int>(child->getType(child)), NodeText(child));
    if (!CopyChildren(child, copy, depth + 1))
      return false;
  }
  return true;
}

// The deepest bracket nesting among the tokens the parser will see.
int BracketNesting(pANTLR3_COMMON_TOKEN_STREAM tokens)
{
  // Asking for the token list makes the stream read the lexer to its end, so lexical errors are
  // reported during this call.
  const pANTLR3_VECTOR all = tokens->getTokens(tokens);
  if (!all)
    return 0;
  int depth = 0;
  int deepest = 0;
  const ANTLR3_UINT32 count = all->size(all);
  for (ANTLR3_UINT32 i = 0; i < count; ++i) {
    const pANTLR3_COMMON_TOKEN token = static_cast<pANTLR3_COMMON_TOKEN>(all->get(all, i));
    if (!token || token->getChannel(token) != ANTLR3_TOKEN_DEFAULT_CHANNEL)
      continue;
    const ANTLR3_UINT32 type = token->getType(token);
    // For "((1) + (2))" the depth runs 1, 2, 1, 2, 1, 0 and the result is 2. A closing bracket
    // without a partner leaves the depth at 0, so it cannot hide nesting that follows; the parser
    // deals with the mismatch.
    if (type == kFormulaLeftParen) {
      ++depth;
      if (depth > deepest)
        deepest = depth;
    } else if (type == kFormulaRightParen && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

CFormulaParse::CFormulaParse(const char* text)
{
  if (!text) {
    errorText = "no formula";
    return;
  }
  const size_t length = std::strlen(text);
  // Compared as size_t before the conversion to int, so a huge length cannot wrap. 4096 bytes
  // pass, 4097 do not.
  if (length > static_cast<size_t>(kMaxFormulaLength)) {
    errorText = "formula longer than " + std::to_string(kMaxFormulaLength) + " characters";
    return;
  }
  try {
    Run(text, static_cast<int>(length));
  } catch (const std::bad_alloc&) {
    tree.reset();
    errorText = "out of memory while reading the formula";
  }
  // A lexical error is used only when nothing else was recorded. A text that gave a tree can
  // therefore still have an error text.
  if (errorText.empty())
    errorText = lexicalErrorText;
}

void CFormulaParse::NoteSyntaxError(std::string message)
{
  // Every error is counted but only the first message is kept, since later ones may merely follow
  // from it.
  ++syntaxErrors;
  if (errorText.empty())
    errorText = std::move(message);
}

void CFormulaParse::NoteLexicalError(std::string message)
{
  ++lexicalErrors;
  if (lexicalErrorText.empty())
    lexicalErrorText = std::move(message);
}

void CFormulaParse::Run(const char* text, int length)
{
  // Declared before the recognizers so that it is destroyed after them, as their state points to
  // it.
  SErrorSink sink{this, text, length};
  SRecognizers r;
  // The runtime only reads the text; the stream is named after it.
  pANTLR3_UINT8 data = reinterpret_cast<pANTLR3_UINT8>(const_cast<char*>(text));
  // The stream works on the caller's text in place, which makes token positions addresses inside
  // it; At relies on this when it subtracts the base.
  r.input = antlr3StringStreamNew(data, ANTLR3_ENC_8BIT, static_cast<ANTLR3_UINT32>(length), data);
  if (r.input)
    r.lexer = FormulaLexerNew(r.input);
  if (r.lexer)
    r.tokens = antlr3CommonTokenStreamSourceNew(ANTLR3_SIZE_HINT, TOKENSOURCE(r.lexer));
  // Each step runs only if the one before succeeded, so this single test covers a failure of all
  // three.
  if (!r.tokens) {
    errorText = "out of memory while reading the formula";
    return;
  }
  const pANTLR3_BASE_RECOGNIZER lexerRecognizer = r.lexer->pLexer->rec;
  lexerRecognizer->state->userp = &sink;
  lexerRecognizer->displayRecognitionError = OnLexerError;
  r.lexer->pLexer->recover = ResumeAfterTokenStart;

  // Lexes everything first, so that deep nesting is refused before the recursive parser sees it.
  if (BracketNesting(r.tokens) > kMaxFormulaNesting) {
    errorText = "brackets nested deeper than " + std::to_string(kMaxFormulaNesting) + " levels";
    return;
  }

  r.parser = FormulaParserNew(r.tokens);
  if (!r.parser) {
    errorText = "out of memory while reading the formula";
    return;
  }
  const pANTLR3_BASE_RECOGNIZER parserRecognizer = r.parser->pParser->rec;
  parserRecognizer->state->userp = &sink;
  parserRecognizer->displayRecognitionError = OnParserError;

  // The returned tree belongs to the parser's memory and must be copied before r is destroyed.
  const FormulaParser_expression_return result = r.parser->expression(r.parser);
  const int counted = static_cast<int>(parserRecognizer->state->errorCount);
  // The runtime's count can be higher when OnParserError failed to build a message and swallowed
  // the exception. Taking the larger value keeps such an error from passing as success.
  if (counted > syntaxErrors)
    syntaxErrors = counted;
  // The parser recovers from errors and may still deliver a tree, which is dropped here because it
  // may not match the text.
  if (syntaxErrors > 0 || !result.tree) {
    if (errorText.empty())
      errorText = "syntax error";
    return;
  }
  const pANTLR3_BASE_TREE root = result.tree;
  // A nil root carries no token, so there is nothing to compute.
  if (root->isNilNode(root)) {
    errorText = "empty formula";
    return;
  }
  // Copied into a local first: when the depth limit stops the copy halfway, the partial tree is
  // freed and never becomes visible through GetTree.
  auto copy = std::make_unique<CFormulaNode>(static_cast<int>(root->getType(root)), NodeText(root));
  if (!CopyChildren(root, *copy, 1)) {
    errorText = "formula nested deeper than " + std::to_string(kMaxFormulaDepth) + " levels";
    return;
  }
  tree = std::move(copy);
}

}  // namespace SkinEngine
}  // namespace Orchid
