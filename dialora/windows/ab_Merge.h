// Taking the addresses of another address-book file into the open book, with
// the user's one choice for every duplicate, and the log of the duplicates.
// Needs no window: the main window gives the seams for its tree and its
// message loop.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <classlib/Classes.h>

#include "ab_entry.h"

namespace dialora {

// The index of the merge action dialog's list and of MergeActionNames.
enum TMergeAction : std::uint8_t { maSkip = 0, maAdd = 1, maReplace = 2, maUpdate = 3 };

class TBookMerge {
 public:
  explicit TBookMerge(TEntryList& book) : Book(book) {}

  TEntryList& Book;
  std::uint8_t Action = maSkip;
  bool UpdateLocked = false;
  // Where mergelog.txt and warnings.txt go: the program's folder.
  std::string LogFolder;
  // A new address has joined the book: the main window gives it its nodes.
  std::function<void(TEntry*)> OnEntryAdded;
  // Before each incoming address; the caller refuses book changes meanwhile.
  std::function<void()> ProcessMessages;

  classlib::TStringList Log;
  int Count = 0;  // addresses added, replaced or filled in

  // Empty when the file may be merged into the book, else the error to show.
  static std::string CheckFileName(const std::string& fileName, const std::string& bookName);

  // Reads the other file and merges it; the messages go to the user.
  void Merge(const std::string& fileName);
  // "Finished merging %d addresses."
  std::string StatusText() const;

 private:
  void AddCopy(const TEntry* incoming);
  static void ReplaceFrom(TEntry* target, const TEntry* incoming);
  static void FillFrom(TEntry* target, const TEntry* incoming);
  void WriteLogs(TEntryList& other);
};

}  // namespace dialora
