// The Formula language: small infix expressions over numbers, names and calls. Parsing yields
// a tree whose operator nodes have their operands as children in source order; the builders
// walk it into function objects. Every two-operand level loops, so all of them, "^" included,
// are left-associative.
grammar Formula;

options {
  language = C;
  output = AST;
  ASTLabelType = pANTLR3_BASE_TREE;
  // Fixed token numbers, kept in FormulaTokens.tokens.
  tokenVocab = FormulaTokens;
}

tokens {
  PARAM;
  NEGATE;
}

expression
  : logicalExpression EOF!
  ;

logicalExpression
  : andExpression (OR^ andExpression)*
  ;

andExpression
  : equalityExpression (AND^ equalityExpression)*
  ;

equalityExpression
  : relationalExpression ((EQUALS | NOTEQUALS)^ relationalExpression)*
  ;

relationalExpression
  : additiveExpression ((LTH | LTEQ | GT | GTEQ)^ additiveExpression)*
  ;

additiveExpression
  : multiplicativeExpression ((PLUS | MINUS)^ multiplicativeExpression)*
  ;

multiplicativeExpression
  : powerExpression ((MULT | DIV | MOD)^ powerExpression)*
  ;

powerExpression
  : unaryExpression (POW^ unaryExpression)*
  ;

// The operand of a unary operator is a primary, so -x^2 is (-x)^2 and --x is an error.
unaryExpression
  : primaryExpression
  | NOT^ primaryExpression
  | MINUS primaryExpression -> ^(NEGATE primaryExpression)
  ;

primaryExpression
  : LPAREN! logicalExpression RPAREN!
  | value
  ;

value
  : INTEGER
  | FLOAT
  | DATETIME
  | BOOLEAN
  | STRING
  | function
  | parameter
  ;

parameter
  : IDENT -> ^(PARAM IDENT)
  ;

function
  : IDENT LPAREN (logicalExpression (COMMA logicalExpression)*)? RPAREN -> ^(IDENT logicalExpression*)
  ;

STRING
  : '\'' (EscapeSequence | ~('\u0000'..'\u001f' | '\\' | '\''))* '\''
  ;

// Keywords come before IDENT: where both match the same text the first rule wins, and a
// longer identifier ("orange", "true1") wins over the keyword by length.
OR : '||' | 'or';
AND : '&&' | 'and';
EQUALS : '==' | '=';
NOTEQUALS : '!=' | '<>';
LTH : '<';
LTEQ : '<=';
GT : '>';
GTEQ : '>=';
PLUS : '+';
MINUS : '-';
MULT : '*';
DIV : '/';
MOD : '%';
POW : '^';
NOT : '!' | 'not';

// No exponent notation: 1e5 is INTEGER 1 followed by IDENT e5.
INTEGER : ('0'..'9')+;
FLOAT : ('0'..'9')* '.' ('0'..'9')+;
DATETIME : '#' (~'#')* '#';
BOOLEAN : 'true' | 'false';

// A collection item's names hold its index in brackets ("c[0].p"; "c[*].p" while the skin's
// names are gathered): a bracket of digits or '*' is part of the name.
IDENT
  : ('a'..'z' | 'A'..'Z' | '_' | '$') ('a'..'z' | 'A'..'Z' | '0'..'9' | '_' | '.' | '$' | '[' ('0'..'9' | '*')+ ']')*
  ;

fragment EscapeSequence
  : '\\' ('n' | 'r' | 't' | '\'' | '\\' | UnicodeEscape)
  ;

fragment UnicodeEscape
  : 'u' HexDigit HexDigit HexDigit HexDigit
  ;

fragment HexDigit
  : '0'..'9' | 'a'..'f' | 'A'..'F'
  ;

WS
  : (' ' | '\t' | '\n' | '\f' | '\r') { $channel = HIDDEN; }
  ;

LPAREN : '(';
RPAREN : ')';
COMMA : ',';
