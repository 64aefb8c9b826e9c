#include "ControlText.h"

#include <cctype>

#include "BirthdayFile.h"

std::vector<CColumnSpec> ParseColumns(const CString& text) {
  std::vector<CColumnSpec> columns;
  int start = 0;
  for (;;) {
    const int comma = text.Find(',', start);
    if (comma < 0) break;
    int end = text.Find(';', comma);
    if (end < 0) end = text.GetLength();
    columns.push_back({text.Mid(start, comma - start), LeadingInt(text.Mid(comma + 1, end - comma - 1).Str())});
    start = end + 1;
  }
  return columns;
}

namespace {

bool AllDigits(const CString& text) {
  for (char c : text.Str())
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

int Number(const CString& text) { return LeadingInt(text.Str()); }

int Compare(int a, int b) { return a < b ? -1 : a > b ? 1 : 0; }

}  // namespace

bool IsSortDate(const CString& text) {
  if (text.GetLength() != 10 || text[2] != '.' || text[5] != '.') return false;
  for (int i : {0, 1, 3, 4})
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  const CString year = text.Mid(6);
  return year == "????" || AllDigits(year);
}

int CompareSortTexts(const CString& a, const CString& b,
                     const std::function<int(const CString&, const CString&)>& textCompare) {
  if (AllDigits(a)) return Compare(Number(a), Number(b));
  if (IsSortDate(a)) {
    // An open year reads as 0.
    auto part = [](const CString& t, int at, int n) { return Number(t.Mid(at, n)); };
    if (int c = Compare(part(a, 3, 2), part(b, 3, 2))) return c;
    if (int c = Compare(part(a, 0, 2), part(b, 0, 2))) return c;
    return Compare(part(a, 6, 4), part(b, 6, 4));
  }
  return textCompare(a, b);
}

bool CompleteWord(const CString& text, int selStart, const CString& wordList, const CString& separators,
                  CString& completed, int& insertedLength) {
  auto isSeparator = [&](char c) { return separators.Find(c) >= 0; };
  CString word = text.Left(selStart);
  while (!word.IsEmpty() && isSeparator(word[word.GetLength() - 1])) word.Delete(word.GetLength() - 1);
  int begin = word.GetLength();
  while (begin > 0 && !isSeparator(word[begin - 1])) --begin;
  word = word.Mid(begin);
  if (word.IsEmpty()) return false;
  word.MakeLower();

  // Of every word of the list that begins with the typed one, the first in
  // byte order.
  CString best;
  bool found = false;
  const CString needle = " " + word;
  for (int hit = wordList.Find(needle); hit >= 0; hit = wordList.Find(needle, hit + 1)) {
    const int from = hit + 1;
    int to = wordList.Find(' ', from);
    if (to < 0) to = wordList.GetLength();
    const CString candidate = wordList.Mid(from, to - from);
    if (!found || candidate.Str() < best.Str()) best = candidate;
    found = true;
  }
  if (!found) return false;
  const CString insert = best.Mid(word.GetLength());
  completed = text;
  completed.Insert(selStart, insert);
  insertedLength = insert.GetLength();
  return true;
}

void AddWords(CString& wordList, const CString& text, const CString& separators) {
  auto isSeparator = [&](char c) { return separators.Find(c) >= 0; };
  CString rest = text;
  while (!rest.IsEmpty() && isSeparator(rest[rest.GetLength() - 1])) rest.Delete(rest.GetLength() - 1);
  CString lowerList = wordList;
  lowerList.MakeLower();
  int end = rest.GetLength();
  for (int taken = 0; taken < 10 && end > 0; ++taken) {
    int begin = end;
    while (begin > 0 && !isSeparator(rest[begin - 1])) --begin;
    CString word = rest.Mid(begin, end - begin);
    word.MakeLower();
    if (word.GetLength() >= 3 && lowerList.Find(" " + word + " ") < 0) {
      wordList += word + " ";
      lowerList += word + " ";
    }
    // On to the word before, past the separators between them.
    end = begin;
    while (end > 0 && isSeparator(rest[end - 1])) --end;
  }
}

CString OpenCommandFor(const CString& command, const CString& address) {
  CString cut = command;
  int at = cut.Find("\"%1\"");
  if (at < 0) at = cut.Find("%1");
  if (at >= 0) cut = cut.Left(at);
  return cut + " " + address;
}

CString OpenErrorText(int result) {
  static const struct {
    int result;
    const char* text;
  } texts[] = {
      {0, "The operating system is out\nof memory or resources."},
      {2, "The specified file was not found."},
      {3, "The specified path was not found."},
      {5, "The operating system denied\naccess to the specified file."},
      {8, "There was not enough memory to complete the operation."},
      {11, "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image)."},
      {26, "A sharing violation occurred. "},
      {27, "The filename association is\nincomplete or invalid."},
      {28, "The DDE transaction could not\nbe completed because the request timed out."},
      {29, "The DDE transaction failed."},
      {30, "The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed."},
      {31, "There is no application associated\nwith the given filename extension."},
      {32, "The specified dynamic-link library was not found."},
  };
  CString text = "Unable to open hyperlink:\n\n";
  for (const auto& t : texts)
    if (t.result == result) return text + t.text;
  CString unknown;
  unknown.Format("Unknown Error (%d) occurred.", result);
  return text + unknown;
}

CString UrlEncode(const CString& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text.Str()) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return CString(std::move(out));
}
