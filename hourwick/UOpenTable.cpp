#include "UOpenTable.h"

#include "UHWLanguage.h"

namespace hourwick {

using namespace classlib;

void TFOpenTable::FormCreate(TObject*) { Names = std::make_unique<TStringList>(); }

void TFOpenTable::FormDestroy(TObject*) { Names.reset(); }

void TFOpenTable::ListProjects() {
  const std::vector<std::string> names = DataFile().ReadNames();
  Names->Clear();
  for (const std::string& name : names) Names->Add(name);
  const int count = Names->Count();
  StringGrid->SetRowCount(std::max(count, 1));
  StringGrid->SetEnabled(count > 0);
  if (count == 0) StringGrid->SetCells(0, 0, "");
  for (int i = 0; i < count; ++i) StringGrid->SetCells(0, i, Names->Get(i));
  StringGrid->SetRow(0);
  Edited = false;
}

void TFOpenTable::FormShow(TObject*) { ListProjects(); }

bool TFOpenTable::HasCurrentRow() const {
  const int row = StringGrid->GetRow();
  return StringGrid->GetEnabled() && row >= 0 && row < Names->Count();
}

void TFOpenTable::BNewClick(TObject*) {
  const std::string name = HWText(sDefaultProjectName);
  const int index = Names->Add(name);
  if (Names->Count() == 1)
    StringGrid->SetEnabled(true);
  else
    StringGrid->SetRowCount(StringGrid->GetRowCount() + 1);
  StringGrid->SetCells(0, index, name);
  StringGrid->SetRow(index);
  const TDateTime now = Now();
  try {
    // Another instance may have changed the file since it was listed: the
    // list follows the file whenever they part.
    if (DataFile().Append(NewProjectRec(name, now, Account->GetWeekStart(), Account->GetMonthStart())) != index)
      ListProjects();
  } catch (...) {
    ListProjects();
    throw;
  }
}

void TFOpenTable::CommitRename() {
  const bool edited = Edited;
  Edited = false;
  if (!edited || !HasCurrentRow()) return;
  const int row = StringGrid->GetRow();
  const std::string text = StringGrid->Cells(0, row);
  Names->Put(row, text);
  DataFile().WriteName(row, text);
  // The open project keeps its new name when the main window saves it.
  if (row == Account->RecordIndex) SetProjectName(Account->CurrentProject, text);
}

void TFOpenTable::BDeleteClick(TObject*) {
  if (!HasCurrentRow()) return;
  const int index = StringGrid->GetRow();
  try {
    if (!DataFile().Remove(index)) throw Exception(HWText(sCantDeleteProjectFile));
  } catch (const Exception& e) {
    // A failed delete leaves the data file as it was, so the list still fits it.
    Application->MessageBox(HWText(sErrorDeletingProject) + "\r\n" + e.Message, HWText(sCaption), MB_OK);
    return;
  }
  // The open project moved down with the records behind the deleted one; when
  // it was the deleted one, nothing is open any more and nothing is saved.
  Account->RecordIndex = IndexAfterDelete(Account->RecordIndex, index);
  Names->Delete(index);
  const int count = Names->Count();
  for (int i = index; i < count; ++i) StringGrid->SetCells(0, i, Names->Get(i));
  StringGrid->SetRowCount(std::max(count, 1));
  if (count == 0) {
    StringGrid->SetCells(0, 0, "");
    StringGrid->SetEnabled(false);
  }
}

void TFOpenTable::BLoadClick(TObject*) {
  // The dialog ends with OK only once the record is read whole: the main
  // window would otherwise save its old record under the new index.
  ModalResult = mrNone;
  if (!HasCurrentRow()) return;
  const int row = StringGrid->GetRow();
  const TProjectRec rec = DataFile().Read(row);
  Account->CurrentProject = rec;
  Account->RecordIndex = row;
  ModalResult = mrOk;
}

void TFOpenTable::BExitClick(TObject*) { Application->Terminate(); }

void TFOpenTable::StringGridDblClick(TObject*) {
  CommitRename();
  BLoad->Click();
}

void TFOpenTable::StringGridKeyPress(TObject*, char& Key) {
  if (Key == '\r')
    CommitRename();
  else
    Edited = true;
}

void TFOpenTable::StringGridSelectCell(TObject*, int, int, bool&) { CommitRename(); }

void TFOpenTable::StringGridExit(TObject*) { CommitRename(); }

void TFOpenTable::FormCloseQuery(TObject*, bool& CanClose) { CanClose = StringGrid->GetRow() >= 0; }

CLASSLIB_DESCRIBE(TFOpenTable, c) {
  c.Field("StringGrid", &TFOpenTable::StringGrid);
  c.Field("BLoad", &TFOpenTable::BLoad);
  c.Field("BNew", &TFOpenTable::BNew);
  c.Field("BDelete", &TFOpenTable::BDelete);
  c.Field("BExit", &TFOpenTable::BExit);
  c.Method("FormCreate", &TFOpenTable::FormCreate);
  c.Method("FormDestroy", &TFOpenTable::FormDestroy);
  c.Method("FormShow", &TFOpenTable::FormShow);
  c.Method("FormCloseQuery", &TFOpenTable::FormCloseQuery);
  c.Method("BNewClick", &TFOpenTable::BNewClick);
  c.Method("BDeleteClick", &TFOpenTable::BDeleteClick);
  c.Method("BLoadClick", &TFOpenTable::BLoadClick);
  c.Method("BExitClick", &TFOpenTable::BExitClick);
  c.Method("StringGridDblClick", &TFOpenTable::StringGridDblClick);
  c.Method("StringGridKeyPress", &TFOpenTable::StringGridKeyPress);
  c.Method("StringGridSelectCell", &TFOpenTable::StringGridSelectCell);
  c.Method("StringGridExit", &TFOpenTable::StringGridExit);
}

}  // namespace hourwick
