// The program picker ("Program to Run"): composes the command line of the
// program a reminder starts, from a file and its parameters.
#pragma once

#include <string>
#include <vector>

#include "DragDrop.h"
#include "OpenDialogEx.h"
#include "classlib/Buttons.h"
#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"

namespace reminder {

class TProgramForm : public classlib::TForm {
  CLASSLIB_CLASS(TProgramForm, classlib::TForm)

 public:
  explicit TProgramForm(classlib::TComponent* AOwner) : TForm(AOwner) {}

  classlib::TComboBox* EditFileName = nullptr;
  classlib::TComboBox* EditParam = nullptr;
  classlib::TSpeedButton* ButtonBrowse = nullptr;
  classlib::TButton* ButtonOK = nullptr;
  classlib::TButton* ButtonCancel = nullptr;

  // Set by the editor before showing: its options file and open dialog.
  std::string OptionsFileName;
  TOpenDialogEx* OpenDialog = nullptr;
  // The command line OK composed; empty after Cancel or without a file.
  std::string Command;

  void FormCreate(classlib::TObject* Sender);
  void FormShow(classlib::TObject* Sender);
  void ActionSearchProgramExecute(classlib::TObject* Sender);
  void ActionOKExecute(classlib::TObject* Sender);
  void ActionCancelExecute(classlib::TObject* Sender);
  void PushMRUItem(classlib::TComboBox* box, const std::string& text);
  void LoadHistories();
  void EditFileNameSelect(classlib::TObject* Sender);
  void EditParamSelect(classlib::TObject* Sender);
  void FileDropTargetDropFiles(classlib::TObject* Sender, classlib::TStrings* files, int x, int y);

 private:
  // A file for the name box; refused with a message when it is too long.
  void TakeFile(const std::string& file);
  void MoveSelectedToTop(classlib::TComboBox* box, std::vector<std::string>& history);
  std::vector<std::string> FFileHistory, FParamHistory;
};

void RegisterProgramWindowClasses();

}  // namespace reminder
