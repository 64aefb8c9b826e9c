// The find dialog: the pattern with its history, the options, and the fields
// and categories to search. It works on a copy of the find settings, handed
// back after "Find". Windows only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <classlib/Forms.h>
#include <classlib/StdCtrls.h>

#include "Placement.h"
#include "ab_Info.h"
#include "ab_OKDialog.h"

namespace dialora {

class TForm_Find : public TOKDialog {
  CLASSLIB_CLASS(TForm_Find, TOKDialog)

 public:
  explicit TForm_Find(classlib::TComponent* AOwner) : TOKDialog(AOwner) {}

  TFindOptions FindOptions;
  // The field choice and the category choice; the main window gives its
  // dialogs. The field choice edits the field-order string and answers
  // whether it was accepted; the category choice sets the categories' flags.
  std::function<bool(std::string& fieldOrder)> OnChooseFields;
  std::function<void()> OnChooseCategories;

  classlib::TComboBox* Combo_Text = nullptr;
  classlib::TButton* Button_Find = nullptr;
  classlib::TButton* Button_Cancel = nullptr;
  classlib::TGroupBox* Group_Options = nullptr;
  classlib::TCheckBox* CheckBox_MatchCase = nullptr;
  classlib::TCheckBox* CheckBox_Wrap = nullptr;
  classlib::TCheckBox* CheckBox_EntireScope = nullptr;
  classlib::TCheckBox* CheckBox_WholeWordsOnly = nullptr;
  classlib::TGroupBox* Group_Fields = nullptr;
  classlib::TCheckBox* CheckBox_AllFields = nullptr;
  classlib::TButton* Button_Fields = nullptr;
  classlib::TCheckBox* CheckBox_AllCategories = nullptr;
  classlib::TButton* Button_Categories = nullptr;
  TFormPlacement* FormPlacement = nullptr;

  void FormActivate(classlib::TObject* Sender);
  void FormCloseQuery(classlib::TObject* Sender, bool& CanClose);
  void FindKeyDown(classlib::TObject* Sender, WORD& Key, classlib::TShiftState Shift);
  void Combo_TextChange(classlib::TObject* Sender);
  void CheckBox_AllFieldsClick(classlib::TObject* Sender);
  void CheckBox_AllCategoriesClick(classlib::TObject* Sender);
  void Button_FieldsClick(classlib::TObject* Sender);
  void Button_CategoriesClick(classlib::TObject* Sender);

 protected:
  bool ListDroppedDown() const override { return DroppedDown(Combo_Text); }

 private:
  void UpdatePatternStates();
  bool FActivated = false;
};

}  // namespace dialora

namespace dialora {

class TSearchTree;

// "Find..." and "Find Again" of the main window: the dialog on a copy of the
// settings, then the search from where the tree stands.
class TFindCommand {
 public:
  TFindCommand(TFindOptions& options, TSearchTree& tree);

  TFindOptions& FindOptions;
  TSearchTree& Tree;
  bool ShowTooltips = true;
  // Where the dialog keeps its position: the main window's store.
  std::string DialogStore;
  bool DialogStoreIsRegistry = false;
  // A book loaded and not empty, with the main window's messages.
  std::function<bool()> BookGuard;
  std::function<bool(std::string& fieldOrder)> OnChooseFields;
  std::function<void()> OnChooseCategories;

  void FindEntry();
  void FindAgain();

 private:
  bool Guarded() const { return !BookGuard || BookGuard(); }
  std::unique_ptr<class TEntrySearch> FSearch;
};

}  // namespace dialora
