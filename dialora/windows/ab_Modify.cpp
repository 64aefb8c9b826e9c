#include "ab_Modify.h"

#include <classlib/SysUtils.h>

#include "ab_CategoryObj.h"
#include "ab_Info.h"

namespace dialora {

using namespace classlib;

std::int32_t CategoryIDOfName(const std::string& name) {
  const TCategory* category = CategoryList ? CategoryList->CategoryByName(name) : nullptr;
  return category ? category->ID : 0;
}

void TBookModify::Perform() {
  Marked = Done = 0;
  LockedKept = false;
  if (Action == gaDelete) {
    DeleteMarked();
    return;
  }
  for (int i = 0; i < Book.Count(); ++i) {
    TEntry* entry = Book.GetEntry(i);
    if (entry->ActionMark != ActionMarked) continue;
    entry->ActionMark = 0;
    ++Marked;
    if (Action >= GlobalActionCount) continue;
    Change(entry);
    ++Done;
    if (OnChanged) OnChanged(entry);
  }
}

// From the end of the book back: a deletion then never moves an address
// that is still to be looked at, so adjacent marked addresses all go, and
// the addresses after each one are the fewest to move up.
void TBookModify::DeleteMarked() {
  for (int i = Book.Count() - 1; i >= 0; --i) {
    TEntry* entry = Book.GetEntry(i);
    if (entry->ActionMark != ActionMarked) continue;
    entry->ActionMark = 0;
    ++Marked;
    if (entry->Locked) {
      LockedKept = true;
      continue;
    }
    if (OnDeleting) OnDeleting(entry);
    // The book's own deletion, which also takes the address off the quick
    // lists.
    Book.DeleteEntry(i);
    ++Done;
  }
}

void TBookModify::Change(TEntry* entry) {
  switch (Action) {
    case gaLock: entry->Locked = true; break;
    case gaUnlock: entry->Locked = false; break;
    case gaBoldOn: entry->Bold = true; break;
    case gaBoldOff: entry->Bold = false; break;
    case gaCategory: entry->CategoryID = CategoryID; break;
    case gaDisplayBy: entry->SetDisplayBy(DisplayBy); break;
    case gaNote: entry->SetField(fiNote, Trim(Note)); break;
    default: break;
  }
}

std::string TBookModify::StatusText() const {
  const char* name = Action < GlobalActionCount ? GlobalActionNames[Action] : "";
  return Format("Performed action [%s] on %d addresses", {name, Done});
}

}  // namespace dialora
