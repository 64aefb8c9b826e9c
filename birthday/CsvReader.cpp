#include "CsvReader.h"

#include <algorithm>

#include "BirthdayFile.h"

bool CCsvReader::Prepare() {
  if (Lines.empty()) return false;
  Separator = DetectSeparator(0);
  CurrentLine = 0;
  return true;
}

bool CCsvReader::ReadFirst() {
  CurrentLine = 0;
  return !Lines.empty() && ReadRecord(0);
}

bool CCsvReader::ReadNext() {
  ++CurrentLine;
  if (CurrentLine >= static_cast<int>(Lines.size())) return false;
  return ReadRecord(CurrentLine);
}

char CCsvReader::DetectSeparator(int line) const {
  if (line < 0 || line >= static_cast<int>(Lines.size())) return '\t';
  int commas = 0, semicolons = 0, tabs = 0;
  for (char c : Lines[static_cast<size_t>(line)].Str()) {
    commas += c == ',';
    semicolons += c == ';';
    tabs += c == '\t';
  }
  if (commas > semicolons && commas > tabs) return ',';
  if (semicolons > commas && semicolons > tabs) return ';';
  return '\t';
}

bool CCsvReader::ReadRecord(int line) {
  Fields.clear();
  const int lineCount = static_cast<int>(Lines.size());
  if (line < 0 || line >= lineCount) return true;
  int current = line;
  CString text = Lines[static_cast<size_t>(current)];
  int pos = 0, pieces = 0;
  bool more = true, exhausted = false;
  // A quoted field goes on at the start of the next line; false when the
  // lines or the pieces allowed ran out.
  auto nextLine = [&] {
    ++pieces;
    if (++current >= lineCount || pieces >= FieldLimit) {
      exhausted = true;
      return false;
    }
    text = Lines[static_cast<size_t>(current)];
    pos = 0;
    return true;
  };
  while (more && !exhausted) {
    CString field;
    if (text[pos] != '"' || pos >= text.GetLength()) {
      const int next = text.Find(Separator, pos);
      if (next < 0) {
        field = text.Mid(pos);
        more = false;
      } else {
        field = text.Mid(pos, next - pos);
        pos = next + 1;
      }
    } else {
      ++pos;
      for (;;) {
        const int quote = text.Find('"', pos);
        if (quote < 0) {
          // The field runs on: the rest of this line, then the next one,
          // joined with nothing between.
          field += text.Mid(pos);
          if (!nextLine()) break;
          continue;
        }
        if (text[quote + 1] == '"' && quote + 1 < text.GetLength()) {
          field += text.Mid(pos, quote - pos + 1);
          pos = quote + 2;
          if (pos >= text.GetLength() && !nextLine()) break;
          continue;
        }
        field += text.Mid(pos, quote - pos);
        // Over the closing quote and the separator behind it.
        pos = quote + 2;
        if (pos >= text.GetLength()) more = false;
        break;
      }
    }
    Fields.push_back(field);
    if (static_cast<int>(Fields.size()) >= FieldLimit || pieces >= FieldLimit) {
      CurrentLine = current;
      return false;
    }
  }
  CurrentLine = current < lineCount ? current : lineCount - 1;
  return true;
}

CDateFormatGuess DetectDateFormat(CCsvReader& reader, int column) {
  CDateFormatGuess guess;
  if (!reader.Prepare()) return guess;
  // 1: could be a month, 2: could be a day, 3: is a year.
  int scores[3] = {1, 1, 1};
  char separator = 0;
  reader.CurrentLine = -1;
  const int records = std::min<int>(200, static_cast<int>(reader.Lines.size()));
  for (int n = 0; n < records && reader.ReadNext(); ++n) {
    if (column < 0 || column >= static_cast<int>(reader.Fields.size())) continue;
    const CString field = reader.Fields[static_cast<size_t>(column)];
    char found = 0;
    for (char c : field.Str())
      if (c < '0' || c > '9') {
        found = c;
        break;
      }
    const int first = found ? field.Find(found) : -1;
    const int second = first < 0 ? -1 : field.Find(found, first + 1);
    if (second < 0) continue;
    separator = found;
    const CString parts[3] = {field.Left(first), field.Mid(first + 1, second - first - 1), field.Mid(second + 1)};
    int zeros = 0;
    for (const CString& part : parts) zeros += LeadingInt(part.Str()) == 0;
    if (zeros >= 2) continue;
    for (int i = 0; i < 3; ++i) {
      const int number = LeadingInt(parts[i].Str());
      if (number >= 13) scores[i] = std::max(scores[i], 2);
      if (number >= 32 || number == 0 || parts[i] == "????") scores[i] = 3;
    }
  }
  // A column in which no field has two separators holds no dates: no order
  // is offered, so that nothing can be loaded from it.
  if (!separator) {
    guess.NoDates = true;
    return guess;
  }
  const char* names[] = {"", "MM", "DD", "YYYY"};
  const CString sep = separator ? CString(separator) : CString();
  auto entry = [&](const char* a, const char* b, const char* c) { return CString(a) + sep + b + sep + c; };
  if (scores[0] != scores[1] && scores[1] != scores[2] && scores[0] != scores[2]) {
    guess.Entries.push_back(entry(names[scores[0]], names[scores[1]], names[scores[2]]));
    guess.Selected = 0;
  } else {
    if (scores[0] == 1 && scores[1] == 1) {
      guess.Entries.push_back(entry("DD", "MM", "YYYY"));
      guess.Entries.push_back(entry("MM", "DD", "YYYY"));
      guess.Selected = static_cast<int>(guess.Entries.size()) - (separator == '.' ? 2 : 1);
    }
    if (scores[1] == 1 && scores[2] == 1) {
      guess.Entries.push_back(entry("YYYY", "MM", "DD"));
      guess.Entries.push_back(entry("YYYY", "DD", "MM"));
      guess.Selected = static_cast<int>(guess.Entries.size()) - 2;
    }
    if (scores[0] == 1 && scores[2] == 1) {
      guess.Entries.push_back(entry("DD", "YYYY", "MM"));
      guess.Entries.push_back(entry("MM", "YYYY", "DD"));
      guess.Selected = static_cast<int>(guess.Entries.size()) - 2;
    }
    guess.Uncertain = !guess.Entries.empty();
  }
  guess.NoDates = separator != '.' && separator != '/' && separator != '-';
  return guess;
}
