// The project list dialog: lists, creates, renames, deletes and opens the
// records of the data file.
#pragma once

#include <memory>
#include <string>

#include "HWStringGrid.h"
#include "ProjectRec.h"
#include "TimeAccount.h"
#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"

namespace hourwick {

class TFOpenTable : public classlib::TForm {
  CLASSLIB_CLASS(TFOpenTable, classlib::TForm)

 public:
  explicit TFOpenTable(classlib::TComponent* AOwner) : TForm(AOwner) { RegisterHWStringGrid(); }
  // OnDestroy runs here, while the name list still exists, also on a plain delete.
  ~TFOpenTable() override = default;

  THWStringGrid* StringGrid = nullptr;
  classlib::TButton* BLoad = nullptr;
  classlib::TButton* BNew = nullptr;
  classlib::TButton* BDelete = nullptr;
  classlib::TButton* BExit = nullptr;

  // The project names, one per whole record in file order.
  std::unique_ptr<classlib::TStringList> Names;
  // Set by typing in the grid; a rename is written only then.
  bool Edited = false;

  // The main window's open project and its index, which Load sets and
  // Delete and Rename keep pointing at the same project.
  TTimeAccount* Account = nullptr;
  std::string DataFileName;

  void FormCreate(classlib::TObject* Sender);
  void FormDestroy(classlib::TObject* Sender);
  void FormShow(classlib::TObject* Sender);
  void FormCloseQuery(classlib::TObject* Sender, bool& CanClose);
  void BNewClick(classlib::TObject* Sender);
  void BDeleteClick(classlib::TObject* Sender);
  void BLoadClick(classlib::TObject* Sender);
  void BExitClick(classlib::TObject* Sender);
  void StringGridDblClick(classlib::TObject* Sender);
  void StringGridKeyPress(classlib::TObject* Sender, char& Key);
  void StringGridSelectCell(classlib::TObject* Sender, int ACol, int ARow, bool& CanSelect);
  void StringGridExit(classlib::TObject* Sender);
  void CommitRename();

 private:
  TProjectFile DataFile() const { return TProjectFile(DataFileName); }
  // Fills the name list and the grid from the data file.
  void ListProjects();
  bool HasCurrentRow() const;
};

}  // namespace hourwick
