// What the field actions hand to the shell and say to the user, and the
// quick lists' choices, menus and changes. Needs no window: the main window
// runs the dialogs and the shell through its seams.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ab_entry.h"

namespace dialora {

enum class TQuickKind { Dial, Email };

// What LaunchURL does with a target: open it as it stands, ask before
// opening it (a linked program, script or share), or refuse it with Error.
struct TLaunchTarget {
  enum TKind { Open, AskFirst, Refused } Kind = Refused;
  std::string Target;  // what goes to the shell, as one argument
  std::string Error;   // the message when refused
};

// The target for the field (26, 27, 28 or 39) or the given text. Mail
// addresses are URL-encoded behind "mailto:", so that nothing of the field
// becomes a header or a second address; web addresses must carry no blanks,
// quotes or control characters.
TLaunchTarget LaunchTarget(int field, const std::string& text);
// The percent-encoded form of a mail address: letters, digits, "@" and
// "-._~" stay, every other byte becomes %XX.
std::string EncodeMailAddress(const std::string& address);
// A linked file that would run something rather than be shown.
bool RunsCode(const std::string& fileName);

std::string ConfirmActionText(int code, const std::string& text);
std::string LaunchErrorText(int code);
extern const char* const DialerDisabledText;

// The action of a value label of the tabbed view, from its tag and name.
int HotLabelAction(int tag, const std::string& labelName);

// The fields of `entry` that may join the list, in the order offered.
std::vector<int> QuickListOffers(const TEntry& entry, TQuickKind kind);
std::string QuickListFullText(const TEntry& entry);
// "&i name: field", numbered from 0, and its hint.
std::string QuickMenuCaption(int index, const TQuickItem& item);
std::string QuickMenuHint(const TQuickItem& item, TQuickKind kind);
// The item number of a menu caption; -1 when its second character is no digit.
int QuickMenuNumber(const std::string& caption);

// Appends the item and marks the book; false (with nothing changed) when the
// list is full.
bool AddQuickItem(TEntryList& book, TQuickItemList& list, TEntry* entry, std::uint8_t field);
void RemoveQuickItem(TEntryList& book, TQuickItemList& list, int index);

}  // namespace dialora
