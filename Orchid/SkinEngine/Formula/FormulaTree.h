// The Formula language front end: one run of the generated lexer and parser over a text,
// giving the syntax tree as plain C++ nodes. Formula texts come from skins, so the run is
// bounded in length, bracket nesting and tree depth and never trusts the text.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Orchid {
namespace SkinEngine {

// Token types of the grammar (FormulaTokens.tokens); tree nodes carry them.
enum EFormulaToken
{
  kFormulaParam = 4,   // imaginary: root of a parameter reference, its child the IDENT
  kFormulaNegate = 5,  // imaginary: root of a unary minus
  kFormulaString = 6,
  kFormulaOr = 7,
  kFormulaAnd = 8,
  kFormulaEquals = 9,
  kFormulaNotEquals = 10,
  kFormulaLowerThan = 11,
  kFormulaLowerThanEqual = 12,
  kFormulaGreaterThan = 13,
  kFormulaGreaterThanEqual = 14,
  kFormulaPlus = 15,
  kFormulaMinus = 16,
  kFormulaMult = 17,
  kFormulaDiv = 18,
  kFormulaMod = 19,
  kFormulaPow = 20,
  kFormulaNot = 21,
  kFormulaInteger = 22,
  kFormulaFloat = 23,
  kFormulaDateTime = 24,
  kFormulaBoolean = 25,
  kFormulaIdent = 26,  // a call when it has children
  kFormulaLeftParen = 31,
  kFormulaRightParen = 32,
  kFormulaComma = 33,
};

// Longest text accepted, in bytes.
constexpr int kMaxFormulaLength = 4096;
// Deepest nesting of brackets (grouping and calls); bounds the parser's recursion.
constexpr int kMaxFormulaNesting = 64;
// Deepest syntax tree; bounds the recursion of everything that walks the built objects.
constexpr int kMaxFormulaDepth = 256;

class CFormulaNode
{
public:
  CFormulaNode(int type, std::string text) : type(type), text(std::move(text)) {}

  int GetType() const { return type; }
  const char* GetText() const { return text.c_str(); }
  int GetChildCount() const { return static_cast<int>(children.size()); }
  // index must lie in 0 .. GetChildCount() - 1.
  const CFormulaNode& GetChild(int index) const { return children[static_cast<size_t>(index)]; }
  CFormulaNode& AddChild(int childType, std::string childText);

private:
  int type;
  std::string text;
  std::vector<CFormulaNode> children;
};

class CFormulaParse
{
public:
  // Lexes and parses the whole text; a null text is an error.
  explicit CFormulaParse(const char* text);

  // The tree, or null when the text was refused or had syntax errors. Lexical errors alone
  // (a character that starts no token is skipped) still give a tree.
  const CFormulaNode* GetTree() const { return tree.get(); }
  int GetSyntaxErrorCount() const { return syntaxErrors; }
  int GetLexicalErrorCount() const { return lexicalErrors; }
  // The first problem found, for a message log ("" when there was none): the first syntax
  // error, a refusal, or else the first lexical error.
  const char* GetErrorText() const { return errorText.c_str(); }

  // Fed by the recognizers' error display.
  void NoteSyntaxError(std::string message);
  void NoteLexicalError(std::string message);

private:
  void Run(const char* text, int length);

  std::unique_ptr<CFormulaNode> tree;
  int syntaxErrors = 0;
  int lexicalErrors = 0;
  std::string errorText;
  std::string lexicalErrorText;
};

}  // namespace SkinEngine
}  // namespace Orchid
