// The field actions and quick lists as the main window runs them: dial a
// number through the dial window, open a mail address, page or linked file
// through the shell, ask with the action dialog, and keep the quick lists
// with their dialogs and menus. The main window gives its seams. Windows only.
#pragma once

#include <functional>
#include <string>

#include <classlib/Menus.h>

#include "ab_FieldActions.h"
#include "ab_Info.h"
#include "ab_entry.h"

namespace dialora {

class TAddressActions {
 public:
  explicit TAddressActions(TABOptions& options) : Options(options) {}

  TABOptions& Options;
  TEntryList* Book = nullptr;
  bool DialerDisabled = false;
  // Where the action and quick-list dialogs keep their positions.
  std::string DialogStore;
  bool DialogStoreIsRegistry = false;

  // The main window's part: the selected address, its book guard, the dial
  // window, the redial command, minimising, and the quick lists' menus.
  std::function<TEntry*()> SelectedEntry;
  std::function<bool()> BookGuard;
  std::function<void(const std::string& number, const std::string& name)> OnDial;
  std::function<void()> OnRedialChanged;
  std::function<void()> OnMinimize;
  std::function<void(TQuickKind kind)> OnQuickListChanged;

  void DialNumber(const std::string& number, const std::string& name);
  void PerformAction(TEntry* entry, int code, std::string text = "");
  bool AskAction(TEntry* entry, int& code, std::string& text);
  void LaunchURL(TEntry* entry, int field, const std::string& text = "");
  bool ConfirmAction(int code, const std::string& text);
  void RedialLastNumber();
  // A row of the field list (its field's display name and value), and a
  // value label of the tabbed view (its tag, name and caption).
  void ActivateListItem(const std::string& fieldName, const std::string& value);
  void ActivateHotLabel(int tag, const std::string& labelName, const std::string& caption);
  // "Redial number: <number> (<name>)", empty without a last number.
  std::string RedialHint() const;

  void ShowQuickList(TQuickKind kind);
  void RemoveFromQuickList(TQuickKind kind);
  void AddToQuickList(TQuickKind kind);
  // Keeps the menu's two fixed items and adds one per quick item.
  void BuildQuickMenu(classlib::TMenuItem* menu, TQuickKind kind);
  void QuickDialMenuClick(classlib::TObject* Sender);

 private:
  bool Guarded() const { return !BookGuard || BookGuard(); }
  TQuickItemList* ListOf(TQuickKind kind) const;
  int PickQuickItem(TQuickKind kind, bool removeMode);
};

}  // namespace dialora
