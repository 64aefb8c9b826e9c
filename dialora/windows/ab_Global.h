// The modify dialog: every address of the book with a check box, the action
// to perform on the checked ones and its value. On the user's confirmation
// the checked addresses carry the action mark for the main window. Windows
// only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <classlib/Forms.h>
#include <classlib/StdCtrls.h>

#include "ComboBoxImg.h"
#include "ab_Modify.h"
#include "ab_OKDialog.h"
#include "cmpCheckListBox.h"

namespace dialora {

class TForm_Global : public TOKDialog {
  CLASSLIB_CLASS(TForm_Global, TOKDialog)

 public:
  explicit TForm_Global(classlib::TComponent* AOwner) : TOKDialog(AOwner) {}
  ~TForm_Global() override;

  // Given before the dialog shows.
  TEntryList* Book = nullptr;
  bool FirstNameFirst = false;
  // Read after OK: the chosen action (a TGlobalAction) and its value.
  std::uint8_t Action = gaLock;
  std::string GetCategoryName() const;
  std::uint8_t GetDisplayBy() const;
  std::string GetNote() const;

  TCheckListBoxEx* ListAdr = nullptr;
  classlib::TLabel* Label1 = nullptr;
  classlib::TComboBox* Combo_Act = nullptr;
  classlib::TLabel* Label_CategoryL = nullptr;
  TComboBoxImg* Combo_Category = nullptr;
  classlib::TLabel* Label_DisplayByL = nullptr;
  classlib::TComboBox* Combo_DisplayBy = nullptr;
  classlib::TLabel* Label_NoteL = nullptr;
  classlib::TEdit* Edit_Note = nullptr;
  classlib::TLabel* LabelCNT = nullptr;
  classlib::TLabel* LabelSEL = nullptr;
  classlib::TButton* Button_All = nullptr;
  classlib::TButton* Button_None = nullptr;
  classlib::TButton* Button_Invert = nullptr;
  classlib::TButton* Button_OK = nullptr;
  classlib::TButton* Button_Cancel = nullptr;

  void FormCreate(classlib::TObject* Sender);
  void FormShow(classlib::TObject* Sender);
  void FormCloseQuery(classlib::TObject* Sender, bool& CanClose);
  void Combo_ActChange(classlib::TObject* Sender);
  void ListAdrClick(classlib::TObject* Sender);
  void ListAdrMouseUp(classlib::TObject* Sender, classlib::TMouseButton Button, classlib::TShiftState Shift,
                      int X, int Y);
  void ListAdrKeyDown(classlib::TObject* Sender, WORD& Key, classlib::TShiftState Shift);
  void Button_AllClick(classlib::TObject* Sender);
  void Button_NoneClick(classlib::TObject* Sender);
  void Button_InvertClick(classlib::TObject* Sender);
  void UpdateCounters();

 protected:
  bool ListDroppedDown() const override {
    return DroppedDown(Combo_Act) || DroppedDown(Combo_Category) || DroppedDown(Combo_DisplayBy);
  }

 private:
  std::uint8_t SelectedAction() const;
  // All at once, with one repaint: the buttons on a list of thousands.
  void SetAllItems(const std::function<std::uint8_t(std::uint8_t)>& state);
  bool FFilled = false;
  // Each item's object, one an address, as the list filled.
  std::vector<TItemObject*> FItems;
};

}  // namespace dialora
