// The CSV record reader of the birthday reminder's import: records and
// fields of comma-, semicolon- or tab-separated lines, with quoted fields
// that may run over several lines. No Windows header.
#pragma once

#include <vector>

#include "afx.h"

class CCsvReader {
 public:
  virtual ~CCsvReader() = default;

  int CurrentLine = 0;
  std::vector<CString> Lines;
  char Separator = ',';
  std::vector<CString> Fields;
  int FieldLimit = 1000;

  // False when there are no lines; else the separator is taken from line 0.
  bool Prepare();
  void Rewind() { CurrentLine = 0; }
  bool ReadFirst();
  bool ReadNext();
  // Reads the record starting at `line`; false when it reached FieldLimit.
  bool ReadRecord(int line);
  char DetectSeparator(int line) const;
};

// What the date column of a CSV file suggests as its date format: the
// entries to offer and the one to select, whether the order is uncertain
// and whether the column seems to hold no dates at all.
struct CDateFormatGuess {
  std::vector<CString> Entries;
  int Selected = -1;
  bool Uncertain = false;
  bool NoDates = false;
};
CDateFormatGuess DetectDateFormat(CCsvReader& reader, int column);
