/*
 * Runs formula texts through CFormulaParse and checks the tree it gives, or the error text and
 * error counts when it gives none. Accepted texts are compared through Shape, which flattens a
 * tree into one bracketed string, so a change in precedence or associativity shows up as a
 * different string. Rejected texts must leave the tree null and, where the table gives a message,
 * match it exactly. The last test pins the limits on nesting, length and depth at the largest
 * accepted size and one step beyond.
 */
#include "Orchid/SkinEngine/Formula/FormulaTree.h"

#include <gtest/gtest.h>

#include <string>

namespace F = Orchid::SkinEngine;

namespace {

// "(root child …)" with each node's text; leaves are their text alone.
std::string Shape(const F::CFormulaNode& node)
{
  // A call without arguments is a leaf as well: "f()" comes out as "f", while the bare name f
  // comes out as "(PARAM f)".
  if (node.GetChildCount() == 0)
    return node.GetText();
  std::string s = "(" + std::string(node.GetText());
  for (int i = 0; i < node.GetChildCount(); ++i)
    s += " " + Shape(node.GetChild(i));
  return s + ")";
}

std::string Repeat(const std::string& unit, int times)
{
  std::string s;
  for (int i = 0; i < times; ++i)
    s += unit;
  return s;
}

// The root type is checked apart from the shape because two spellings can share one type: "or" and
// "||" keep their own text in the tree, yet both are kFormulaOr.
struct STreeCase
{
  const char* text;
  const char* shape;
  int rootType;
};

// Equal operators group from the left, the power operator included: 2^3^2 is (2^3)^2, which is 64
// and not 512. A sign binds tighter than the power, so -x^2 squares the negated x and would be 9
// for x = 3, not -9.
const STreeCase kTrees[] = {
    // precedence and associativity
    {"1+2*3", "(+ 1 (* 2 3))", F::kFormulaPlus},
    {"(1+2)*3", "(* (+ 1 2) 3)", F::kFormulaMult},
    {"8/4/2", "(/ (/ 8 4) 2)", F::kFormulaDiv},
    {"2^3^2", "(^ (^ 2 3) 2)", F::kFormulaPow},
    {"a < b == c", "(== (< (PARAM a) (PARAM b)) (PARAM c))", F::kFormulaEquals},
    {"a or b and c", "(or (PARAM a) (and (PARAM b) (PARAM c)))", F::kFormulaOr},
    {"a || b && c", "(|| (PARAM a) (&& (PARAM b) (PARAM c)))", F::kFormulaOr},
    {"a and b = c", "(and (PARAM a) (= (PARAM b) (PARAM c)))", F::kFormulaAnd},
    {"x >= 1 != y > 2", "(!= (>= (PARAM x) 1) (> (PARAM y) 2))", F::kFormulaNotEquals},
    {"a - b + c", "(+ (- (PARAM a) (PARAM b)) (PARAM c))", F::kFormulaPlus},
    {"a % b * c", "(* (% (PARAM a) (PARAM b)) (PARAM c))", F::kFormulaMult},
    {"a <> b", "(<> (PARAM a) (PARAM b))", F::kFormulaNotEquals},
    {"a<=b", "(<= (PARAM a) (PARAM b))", F::kFormulaLowerThanEqual},
    {"a<b", "(< (PARAM a) (PARAM b))", F::kFormulaLowerThan},
    {"a>b", "(> (PARAM a) (PARAM b))", F::kFormulaGreaterThan},
    // unary operators take a primary
    {"!a == b", "(== (! (PARAM a)) (PARAM b))", F::kFormulaEquals},
    {"not x", "(not (PARAM x))", F::kFormulaNot},
    {"-x^2", "(^ (NEGATE (PARAM x)) 2)", F::kFormulaPow},
    {"2^-1", "(^ 2 (NEGATE 1))", F::kFormulaPow},
    {"-(2)", "(NEGATE 2)", F::kFormulaNegate},
    // calls
    {"min(x, 2)", "(min (PARAM x) 2)", F::kFormulaIdent},
    {"f()", "f", F::kFormulaIdent},
    {"f(-1, !x, 'a', #d#, (2))", "(f (NEGATE 1) (! (PARAM x)) 'a' #d# 2)", F::kFormulaIdent},
    // keywords only as whole lower-case words
    {"orange", "(PARAM orange)", F::kFormulaParam},
    {"note", "(PARAM note)", F::kFormulaParam},
    {"true1", "(PARAM true1)", F::kFormulaParam},
    {"OR", "(PARAM OR)", F::kFormulaParam},
    {"True", "(PARAM True)", F::kFormulaParam},
    {"$a.b_1", "(PARAM $a.b_1)", F::kFormulaParam},
    {"true", "true", F::kFormulaBoolean},
    {"false", "false", F::kFormulaBoolean},
    // literals
    {"12", "12", F::kFormulaInteger},
    {"1.5", "1.5", F::kFormulaFloat},
    {".5", ".5", F::kFormulaFloat},
    {"#2009-01-01#", "#2009-01-01#", F::kFormulaDateTime},
    {"'a\\'b'", "'a\\'b'", F::kFormulaString},
    {"'\\u00e9\\n\\\\'", "'\\u00e9\\n\\\\'", F::kFormulaString},
    {"'\xC3\xA9'", "'\xC3\xA9'", F::kFormulaString},
    // white space of every kind is skipped
    {" \t1\r\n+\f2 ", "(+ 1 2)", F::kFormulaPlus},
};

TEST(FormulaTreeTest, PrecedenceAssociativityAndShapes)
{
  for (const STreeCase& c : kTrees) {
    SCOPED_TRACE(c.text);
    const F::CFormulaParse parse(c.text);
    // The lines below dereference the tree, so a null one has to end the test here; the rows after
    // it are then not run.
    ASSERT_NE(nullptr, parse.GetTree()) << parse.GetErrorText();
    EXPECT_EQ(0, parse.GetSyntaxErrorCount());
    EXPECT_EQ(0, parse.GetLexicalErrorCount());
    EXPECT_STREQ("", parse.GetErrorText());
    // Shape returns a std::string, so this compares characters and not the two addresses.
    EXPECT_EQ(c.shape, Shape(*parse.GetTree()));
    EXPECT_EQ(c.rootType, parse.GetTree()->GetType());
  }
}

TEST(FormulaTreeTest, ParameterAndCallNodes)
{
  // A bare name takes two nodes, a kFormulaParam with a kFormulaIdent child that holds the name. A
  // call is the kFormulaIdent itself, with its arguments as children. Here g is the first kind and
  // f the second.
  const F::CFormulaParse parse("f(g, 2)");
  ASSERT_NE(nullptr, parse.GetTree());
  const F::CFormulaNode& call = *parse.GetTree();
  ASSERT_EQ(2, call.GetChildCount());
  EXPECT_EQ(F::kFormulaParam, call.GetChild(0).GetType());
  ASSERT_EQ(1, call.GetChild(0).GetChildCount());
  EXPECT_EQ(F::kFormulaIdent, call.GetChild(0).GetChild(0).GetType());
  EXPECT_EQ(F::kFormulaInteger, call.GetChild(1).GetType());
}

struct SErrorCase
{
  const char* text;
  const char* message;  // "" where only the failure is checked
};

// Characters are counted from 1, so in "1 2" the second number is at character 3. The token named
// need not be the last one read: "x y" is reported at x. There is no exponent form, so "1e5" is
// the number 1 followed by the stray name e5 at character 2.
const SErrorCase kSyntaxErrors[] = {
    {"x y", "syntax error near 'x' at character 1"},
    {"1 2", "syntax error near '2' at character 3"},
    {"1e5", "syntax error near 'e5' at character 2"},
    {"(1", "syntax error: missing ')' at the end"},
    {"", "syntax error: unexpected end of formula"},
    {"2 +", "syntax error: unexpected end of formula"},
    {"1)", ""},
    {"--x", ""},
    {"-!x", ""},
    {"+1", ""},
    {"* 2", ""},
    {"f(1,", ""},
    {"f(,)", ""},
    {"x(", ""},
    {"a,b", ""},
    {"()", ""},
    {"1.", ""},
    {"&", ""},
    {"x | y", ""},
    // a failed token loses only its first character: the 2 stays and follows the 1
    {"1 & 2 + 3", "syntax error near '2' at character 5"},
};

TEST(FormulaTreeTest, SyntaxErrorsGiveNoTreeAndSayWhere)
{
  for (const SErrorCase& c : kSyntaxErrors) {
    SCOPED_TRACE(c.text);
    const F::CFormulaParse parse(c.text);
    EXPECT_EQ(nullptr, parse.GetTree());
    EXPECT_GT(parse.GetSyntaxErrorCount(), 0);
    EXPECT_NE(std::string(), parse.GetErrorText());
    // An empty message leaves the wording open; the checks above still demand a null tree, a
    // counted syntax error and some text.
    if (*c.message) {
      EXPECT_STREQ(c.message, parse.GetErrorText());
    }
  }
}

TEST(FormulaTreeTest, SkippedCharactersAreLexicalErrorsOnly)
{
  // The question mark is dropped and the parser sees 2+3, so a tree and a lexical error exist side
  // by side. A caller that tests only for a null tree does not notice the skipped character.
  const F::CFormulaParse skipped("2+?3");
  ASSERT_NE(nullptr, skipped.GetTree());
  EXPECT_EQ("(+ 2 3)", Shape(*skipped.GetTree()));
  EXPECT_EQ(0, skipped.GetSyntaxErrorCount());
  EXPECT_EQ(1, skipped.GetLexicalErrorCount());
  EXPECT_STREQ("unexpected character '?' at character 3", skipped.GetErrorText());

  // Double quotes do not delimit strings here. Both are skipped, which makes two lexical errors
  // and leaves the name x.
  const F::CFormulaParse quotes("\"x\"");
  ASSERT_NE(nullptr, quotes.GetTree());
  EXPECT_EQ("(PARAM x)", Shape(*quotes.GetTree()));
  EXPECT_EQ(2, quotes.GetLexicalErrorCount());

  const F::CFormulaParse unterminated("'open");
  EXPECT_EQ(1, unterminated.GetLexicalErrorCount());
  EXPECT_STREQ("unexpected end of formula inside a token", unterminated.GetErrorText());

  // A tab cannot stand inside quotes.
  const F::CFormulaParse tab("'a\tb'");
  EXPECT_GT(tab.GetLexicalErrorCount(), 0);
  EXPECT_EQ(nullptr, tab.GetTree());
}

TEST(FormulaTreeTest, NullTextIsRefused)
{
  const F::CFormulaParse parse(nullptr);
  EXPECT_EQ(nullptr, parse.GetTree());
  EXPECT_STRNE("", parse.GetErrorText());
}

TEST(FormulaTreeTest, LimitsOnLengthNestingAndDepth)
{
  const int n = F::kMaxFormulaNesting;
  // Plain brackets and call brackets have the same limit, and exactly n of either are still
  // accepted.
  EXPECT_NE(nullptr, F::CFormulaParse((Repeat("(", n) + "1" + Repeat(")", n)).c_str()).GetTree());
  EXPECT_NE(nullptr, F::CFormulaParse((Repeat("f(", n) + "1" + Repeat(")", n)).c_str()).GetTree());
  const F::CFormulaParse tooDeep((Repeat("(", n + 1) + "1" + Repeat(")", n + 1)).c_str());
  EXPECT_EQ(nullptr, tooDeep.GetTree());
  // Only part of the message is compared, so the rest of its wording can change without breaking
  // this test.
  EXPECT_NE(std::string::npos, std::string(tooDeep.GetErrorText()).find("nested deeper"));
  // Unbalanced brackets are counted the same way.
  EXPECT_EQ(nullptr, F::CFormulaParse(Repeat("f(", 1000).c_str()).GetTree());

  // Blanks count towards the length although the parser skips them: one digit and
  // kMaxFormulaLength - 1 blanks fill the limit exactly, and one more blank exceeds it.
  const std::string longest = "1" + Repeat(" ", F::kMaxFormulaLength - 1);
  EXPECT_NE(nullptr, F::CFormulaParse(longest.c_str()).GetTree());
  const F::CFormulaParse tooLong((longest + " ").c_str());
  EXPECT_EQ(nullptr, tooLong.GetTree());
  EXPECT_NE(std::string::npos, std::string(tooLong.GetErrorText()).find("longer than"));

  // A chain of left-associative operators makes a tree as deep as it is long.
  const int depth = F::kMaxFormulaDepth;
  // Each "+1" puts a new root above the tree so far. "1+1+1" has two operators and three levels,
  // so depth - 1 operators give exactly the permitted depth.
  EXPECT_NE(nullptr, F::CFormulaParse(("1" + Repeat("+1", depth - 1)).c_str()).GetTree());
  const F::CFormulaParse chain(("1" + Repeat("+1", depth)).c_str());
  EXPECT_EQ(nullptr, chain.GetTree());
  EXPECT_NE(std::string::npos, std::string(chain.GetErrorText()).find("nested deeper"));
}

}  // namespace
