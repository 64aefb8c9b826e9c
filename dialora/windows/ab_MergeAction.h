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

#include <functional>
#include <string>

#include "ab_entry.h"

namespace dialora {

// "Merge with File..." of the main window: the file, the action, the merge
// with the window kept responsive but the book guarded, and the result.
class TMergeCommand {
 public:
  explicit TMergeCommand(TEntryList& book) : Book(book) {}

  TEntryList& Book;
  std::string ProgramFolder;  // where the logs go, with its delimiter
  // The main window's part: its book guard (an empty book allowed), its
  // open-file dialog (empty for Cancel), its tree and status bar.
  std::function<bool()> BookGuard;
  std::function<std::string()> ChooseFile;
  std::function<void(TEntry*)> OnEntryAdded;
  // Around the merge: the file-busy flag set, book changes refused, the tree
  // not redrawn, the hourglass shown.
  std::function<void(bool busy)> OnBusy;
  std::function<void(const std::string& text)> OnStatus;
  // After it: the status refreshed and the first address selected.
  std::function<void()> OnFinished;

  void MergeWithFile();
};

}  // namespace dialora
