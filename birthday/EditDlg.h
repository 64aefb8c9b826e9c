// The edit dialog, where the user changes the birthday file: lists all
// persons, adds, changes and deletes them, edits the file information and
// the look-back and look-ahead days, and saves the file when closed with
// Save. It works on its own copy of the main dialog's file.
#pragma once

#include <functional>

#include "BirthdayDlg.h"
#include "ColumnSortList.h"
#include "CompletingEdit.h"

class CEditDlg : public CDialog, public CMagnetBorder {
 public:
  explicit CEditDlg(CWnd* parent = nullptr);

  bool OpenEmpty = false;
  CBirthdayFile File;
  CString ScratchText;
  bool StayOnTop = false;
  CString HelpPath;
  CImageList EventIcons;
  CColumnSortList PersonList;
  CCompletingEdit NameEdit, EventEdit;
  CEdit DayEdit, MonthEdit, YearEdit, TitleEdit, AuthorEdit, VersionEdit, BackEdit, AheadEdit;
  CButton AddButton, SaveButton;

  // The reader of files to import (other formats included); while there is
  // none, Import stays off.
  std::function<bool(CBirthdayFile& file, const CString& path)> ImportFile;

  void FillPersonList();
  bool SaveFile();
  void RunImportExport(bool import, ComposeKind defaultKind);

  static const CMessageMap& Map();
  const CMessageMap* GetMessageMap() const override { return &Map(); }
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  int AddPersonRow(int index, bool blankBeforeDays);
  void SetRowCounts(int row, int index, bool blankBeforeDays);
  int SelectedRow() const;
  int PersonOfRow(int row) const;
  void FailAt(CEdit& field, unsigned message, unsigned& shown);
  unsigned CheckPersonFields();
  CString DateOfFields() const;
  bool DateKey(CEdit& field, UINT key);
  void SetDefaultToAdd(bool add);
  void MoveOnWhenComplete(CEdit& field, int high, CEdit& next);

  LRESULT OnGreet(WPARAM, LPARAM);
  void OnAdd();
  void OnChange();
  void OnDelete();
  void OnDeleteAll();
  void OnReload();
  void OnImport() { RunImportExport(true, ComposeKind::BirthdayFile); }
  void OnExport() { RunImportExport(false, ComposeKind::BirthdayFile); }
  void OnItemChanged(NMHDR* header, LRESULT* result);
  void OnListKey(NMHDR* header, LRESULT* result);
  void OnFieldFocus();
  void OnFieldBlur();
  void OnDayChange();
  void OnMonthChange();
  BOOL OnHelpInfo(HELPINFO*);
  void OnMoving(UINT side, RECT* r);
  void OnSize(UINT type, int cx, int cy);
};

// Runs the edit dialog on a copy of the main dialog's file; IDOK after Save.
INT_PTR RunEditDialogFor(CBirthdayDlg& main);
