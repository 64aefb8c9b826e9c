// The choice and order of the fields a book shows: a check-box list built
// from and back into the field-order string. Windows only.
#pragma once

#include <string>

#include <classlib/Forms.h>
#include <classlib/StdCtrls.h>

#include "ab_EntryDef.h"
#include "ab_OKDialog.h"
#include "cmpCheckListBox.h"

namespace dialora {

class TForm_Fields : public TOKDialog {
  CLASSLIB_CLASS(TForm_Fields, TOKDialog)

 public:
  explicit TForm_Fields(classlib::TComponent* AOwner) : TOKDialog(AOwner) {}
  ~TForm_Fields() override;

  // Set by the caller before showing, read back after OK.
  std::string FieldOrder = DefaultFieldOrder;
  int DragIndex = -1;

  classlib::TLabel* Label_Fields = nullptr;
  TCheckListBoxEx* ListBox_Fields = nullptr;
  classlib::TButton* Button_OK = nullptr;
  classlib::TButton* Button_Cancel = nullptr;
  classlib::TButton* Button_Up = nullptr;
  classlib::TButton* Button_Down = nullptr;
  classlib::TButton* Button_Reset = nullptr;
  classlib::TButton* Button_MarkAll = nullptr;
  classlib::TButton* Button_ClearAll = nullptr;
  classlib::TCheckBox* CheckBox_AsDefault = nullptr;

  void FillList();
  std::string BuildFieldOrder();

  void FormCreate(classlib::TObject* Sender);
  void FormShow(classlib::TObject* Sender);
  void FormCloseQuery(classlib::TObject* Sender, bool& CanClose);
  void FormKeyDown(classlib::TObject* Sender, WORD& Key, classlib::TShiftState Shift);
  void ListBox_FieldsClick(classlib::TObject* Sender);
  void ListBox_FieldsDblClick(classlib::TObject* Sender);
  void ListBox_FieldsMouseDown(classlib::TObject* Sender, classlib::TMouseButton Button, classlib::TShiftState Shift,
                               int X, int Y);
  void ListBox_FieldsDragOver(classlib::TObject* Sender, classlib::TObject* Source, int X, int Y,
                              classlib::TDragState State, bool& Accept);
  void ListBox_FieldsDragDrop(classlib::TObject* Sender, classlib::TObject* Source, int X, int Y);
  void Button_UpClick(classlib::TObject* Sender);
  void Button_DownClick(classlib::TObject* Sender);
  void Button_ResetClick(classlib::TObject* Sender);
  void Button_MarkAllClick(classlib::TObject* Sender);
  void Button_ClearAllClick(classlib::TObject* Sender);

 private:
  void UpdateButtons();
  void SwapWith(int delta);
  bool FFirstShow = true;
  bool FUpDownAllowed = true;
};

}  // namespace dialora
