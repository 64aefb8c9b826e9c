// The small book the main window's tests open: Ann Archer with a phone and a
// memo, bob Brown who is bold and also listed under Z by his link name, and,
// when asked, an address without any name.
#pragma once

#include <string>

#include <classlib/Classes.h>

#include "ab_EntryDef.h"
#include "ab_entry.h"

namespace dialora::testing {

inline bool WriteFixtureBook(const std::string& name, bool withNameless) {
  TEntryList list;
  auto* ann = new TEntry;
  ann->Text[fiFirstName] = "Ann";
  ann->Text[fiLastName] = "Archer";
  ann->Text[fiHomePhone] = "555-1234";
  ann->Memo.Add("likes tea");
  list.AddEntry(ann);
  auto* bob = new TEntry;
  bob->Text[fiFirstName] = "bob";
  bob->Text[fiLastName] = "Brown";
  bob->LinkName = "Zeta";
  bob->Bold = true;
  list.AddEntry(bob);
  if (withNameless) list.AddEntry(new TEntry);
  list.EntryTally = list.Count();  // as a book saved by the program holds it
  return list.SaveToFile(name) == 0;
}

// A book file's bytes without the line of its time of change, which every
// write sets anew.
inline std::string WithoutModified(const std::string& bytes) {
  classlib::TStringList lines;
  lines.SetText(bytes);
  std::string rest;
  for (int i = 0; i < lines.Count(); ++i)
    if (lines[i].rfind("#M", 0) != 0) rest += lines[i] + "\n";
  return rest;
}

}  // namespace dialora::testing
