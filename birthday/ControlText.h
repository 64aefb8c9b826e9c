// The text work of the birthday reminder's list, completion and link
// controls, apart from their windows: column declarations, the comparison
// of a sortable list's cells, word completion and learning, and the command
// line that opens an address with the browser registered for web pages.
#pragma once

#include <functional>
#include <vector>

#include "afx.h"

struct CColumnSpec {
  CString Heading;
  int Width = 0;
};

// "heading,width;heading,width..." in order; the list ends at the first
// heading without a comma behind it.
std::vector<CColumnSpec> ParseColumns(const CString& text);

// A date cell: two digits, ".", two digits, ".", four digits or "????".
bool IsSortDate(const CString& text);

// How a sortable list orders two cells of a column; the rule is chosen by
// `a` alone: numbers when it is empty or all digits, dates when it is a date
// cell, else `textCompare` (the system's locale comparison).
int CompareSortTexts(const CString& a, const CString& b,
                     const std::function<int(const CString&, const CString&)>& textCompare);

// A completion of the word before `selStart` in `text` from `wordList` (each
// word followed by a blank, the list preceded by one): `completed` is the new
// text, the inserted part runs from `selStart` for `insertedLength`
// characters. False when there is nothing to complete.
bool CompleteWord(const CString& text, int selStart, const CString& wordList, const CString& separators,
                  CString& completed, int& insertedLength);

// Learns the last ten words of `text` of three characters or more that the
// list lacks, in lower case.
void AddWords(CString& wordList, const CString& text, const CString& separators);

// The registered open command of web pages made to open `address`: cut
// before its first quoted "%1" (the quote included) or else its first %1,
// then a blank and the address.
CString OpenCommandFor(const CString& command, const CString& address);

// The text for a failed attempt to open a hyperlink with the shell's result.
CString OpenErrorText(int result);

// `text` as one part of an address: every byte but letters, digits and
// "-._~" written as "%" and two hexadecimal digits, so that nothing in it
// adds a header, a recipient or a switch.
CString UrlEncode(const CString& text);
