// Which of an address's numbers or mail addresses joins a quick list.
// Windows only.
#pragma once

#include <cstdint>

#include <classlib/Forms.h>
#include <classlib/StdCtrls.h>

#include "ab_OKDialog.h"
#include "ab_entry.h"

namespace dialora {

// The two quick lists: numbers to dial and addresses to write to.
enum class TQuickListKind { Dial, Email };

class TForm_QuickItemAdd : public TOKDialog {
  CLASSLIB_CLASS(TForm_QuickItemAdd, TOKDialog)

 public:
  explicit TForm_QuickItemAdd(classlib::TComponent* AOwner) : TOKDialog(AOwner) {}

  // Set by the caller, who also fills Combo_Action with field display names.
  TEntry* Entry = nullptr;
  TQuickListKind Kind = TQuickListKind::Dial;
  // Read after OK: the chosen field's index.
  std::uint8_t FieldIndex = 0;

  classlib::TLabel* Label_NodeString = nullptr;
  classlib::TLabel* Label_Which = nullptr;
  classlib::TComboBox* Combo_Action = nullptr;
  classlib::TLabel* Label_Value = nullptr;
  classlib::TButton* Button_OK = nullptr;
  classlib::TButton* Button_Cancel = nullptr;

  void FormActivate(classlib::TObject* Sender);
  void FormCloseQuery(classlib::TObject* Sender, bool& CanClose);
  void Combo_ActionChange(classlib::TObject* Sender);

 protected:
  bool ListDroppedDown() const override { return DroppedDown(Combo_Action); }
 private:
  bool FActivated = false;
};

}  // namespace dialora
