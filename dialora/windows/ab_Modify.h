// One action carried out on many addresses at once: the addresses the modify
// dialog marked are locked, unlocked, made bold or plain, moved to another
// category, shown by another name, given a note, or deleted. Needs no window:
// the main window gives the seams for its tree.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ab_entry.h"

namespace dialora {

// The index of the modify dialog's action list and of GlobalActionNames.
enum TGlobalAction : std::uint8_t {
  gaLock = 0,
  gaUnlock = 1,
  gaBoldOn = 2,
  gaBoldOff = 3,
  gaCategory = 4,
  gaDisplayBy = 5,
  gaNote = 6,
  gaDelete = 7,
};
inline constexpr int GlobalActionCount = 8;

// The action mark of an address the dialog's user checked.
inline constexpr int ActionMarked = 255;

inline constexpr const char* sLockedNotDeleted = "Some of the addresses you selected are LOCKED and were not deleted.";

// "Change category" reads the category by its name: a name that is none of
// the categories ("None" among them) gives the first, ID 0.
std::int32_t CategoryIDOfName(const std::string& name);

class TBookModify {
 public:
  explicit TBookModify(TEntryList& book) : Book(book) {}

  TEntryList& Book;
  std::uint8_t Action = gaLock;
  // The value of the action that takes one.
  std::int32_t CategoryID = 0;
  std::uint8_t DisplayBy = 0;
  std::string Note;

  // Before a marked address leaves the book: the main window takes its nodes
  // away.
  std::function<void(TEntry*)> OnDeleting;
  // After a marked address changed: its nodes follow.
  std::function<void(TEntry*)> OnChanged;

  int Marked = 0;  // addresses that carried the mark
  int Done = 0;    // addresses changed or deleted
  bool LockedKept = false;

  // Acts on every address marked ActionMarked and clears the marks.
  void Perform();
  // "Performed action [%s] on %d addresses"
  std::string StatusText() const;

 private:
  void DeleteMarked();
  void Change(TEntry* entry);
};

}  // namespace dialora
