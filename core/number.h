#pragma once

#include <string>
#include <string_view>

// Number text as the fields show it. "." is always the decimal point: no function here
// consults the C or C++ locale, so a comma-decimal locale changes nothing.
//
// A number is: an optional sign, digits with at most one "." (at least one digit in all),
// and an optional exponent (E or e, an optional sign, at least one digit). Blanks are
// spaces, tabs and line breaks; a blank ends a number ("1 2" is the number 1 followed by
// junk). Hexadecimal, "inf" and "nan" are not numbers.
//
// Text is taken as UTF-8. A Chinese input method in full-width mode types the full-width
// forms of the digits, point, signs and e/E ("０"-"９", "．", "＋", "－", "ｅ", "Ｅ") and the
// ideographic space "　"; these count exactly as their ASCII counterparts and as a blank, in
// both readings and mixed with ASCII in any way: "１０００" reads as 1000, "　－１．５ｅ３"
// as -1500, and a field normalized from either shows the ASCII text. Anything else ends a
// number or, in front, means there is none: NUL, bytes that are not UTF-8, the replacement
// character, other full-width characters ("，", "ａ"), the minus sign U+2212. So "−5" reads
// leniently as 0 and fails the strict reading, as "abc" does; the user sees the field
// rewritten or is told of the type mismatch, never a guessed value.
// Length does not matter: a pasted million digits reads in linear time.
//
// Beyond the double range a number is read as the largest finite double of its sign
// ("1e999" -> 1.79769313486232E+308), and below it as 0 ("1e-999" -> 0); so no reading
// ever yields an infinity, and the text numberText writes for the largest double reads back.

namespace core {

// Lenient reading; never fails.
//   ""       -> 0      "abc"   -> 0     " 7"   -> 7     "12abc" -> 12
//   "1,5"    -> 1      "-3.5"  -> -3.5  ".5"   -> 0.5   "2e"    -> 2     "+4" -> 4
double leadingNumber(std::string_view text);

// Strict reading: blanks around one number and nothing else, or CalcError TypeMismatch.
//   " 7 "    -> 7      "-0.25" -> -0.25 "1E+20" -> 1e20
//   ""  " "  "12abc"  "1,5"  "1 2"  "2e"  "."  -> TypeMismatch
double strictNumber(std::string_view text);

// Both readings in one pass: the lenient value, and whether the strict reading accepts the
// text, in which case it gives that same value. For whoever reads a text more than once.
struct Reading {
    double value;
    bool strict;
};
Reading readNumber(std::string_view text);

// Whether numberText would write this very text for the number it reads as, found without
// writing: plain notation with at most 15 significant digits, no "+", no leading zero
// before a digit, no trailing zero after the point, no "-0", nothing else. Exponent forms
// are not recognised, so false says only that the text must be written out to be sure.
//   "1000" "-0.25" "0.0001" "123456789012345" -> true
//   "1000.0" "007" ".5" "-0" "1E+15" "0.00001" " 7" "1234567890123456" -> false
bool isNumberText(std::string_view text);

// What std::to_chars(value, std::chars_format::general, 15) writes (printf's "%.15g"), with
// "E" for "e": at most 15 significant digits, rounded to nearest with exact ties to even;
// plain notation for decimal exponents -5 < x < 15 of the rounded value, otherwise a
// mantissa, "E", the exponent's sign and at least two digits. No trailing zeros, no "+"
// before the number, no blank; zero (also negative zero) is "0".
//   150 -> "150"   2.5 -> "2.5"   -0.25 -> "-0.25"   2.0/3 -> "0.666666666666667"
//   123456789012345 -> "123456789012345"   1e15 -> "1E+15"   0.0001 -> "0.0001"
//   0.00001 -> "1E-05"   -1.5e-300 -> "-1.5E-300"
// Takes a finite double; the checked arithmetic never produces another.
std::string numberText(double value);

}  // namespace core
