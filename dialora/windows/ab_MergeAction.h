// The one choice of what a merge does with every duplicate address, and
// whether locked addresses may change. Windows only.
#pragma once

#include <cstdint>

#include <classlib/Forms.h>
#include <classlib/StdCtrls.h>

#include "ab_OKDialog.h"

namespace dialora {

class TForm_MergeAction : public TOKDialog {
  CLASSLIB_CLASS(TForm_MergeAction, TOKDialog)

 public:
  explicit TForm_MergeAction(classlib::TComponent* AOwner) : TOKDialog(AOwner) {}

  // Read after OK: the index of the list (a TMergeAction) and the box.
  std::uint8_t GetMergeAction();
  bool GetUpdateLocked() const;

  classlib::TLabel* Label_Question = nullptr;
  classlib::TComboBox* Combo_MergeAction = nullptr;
  classlib::TCheckBox* CheckBox_UpdateLocked = nullptr;
  classlib::TButton* Button_OK = nullptr;
  classlib::TButton* Button_Cancel = nullptr;
  classlib::TButton* Button_Help = nullptr;

  void FormCreate(classlib::TObject* Sender);
  void Combo_MergeActionChange(classlib::TObject* Sender);

 protected:
  bool ListDroppedDown() const override { return DroppedDown(Combo_MergeAction); }
};

}  // namespace dialora
