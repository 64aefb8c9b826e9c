// The selection dialog of an import or an export: every person a row with a
// check box; OK marks the ticked persons Selected and takes the file
// information from its fields. Synchronize, for an import, unticks persons
// the open file already holds.
#pragma once

#include <functional>

#include "BirthdayFile.h"
#include "ColumnSortList.h"
#include "MagnetBorder.h"

class CImExportDlg : public CDialog, public CMagnetBorder {
 public:
  explicit CImExportDlg(CWnd* parent = nullptr);

  CString ScratchText;
  CString HelpPath;
  ComposeKind DefaultKind = ComposeKind::BirthdayFile;
  bool ImportMode = false;
  CBirthdayFile File;
  const CBirthdayFile* OpenFile = nullptr;
  CColumnSortList PersonList;
  CEdit TitleEdit, AuthorEdit, VersionEdit;
  // Reads an import's file into `File`; false when there is nothing to show.
  // The import of other formats is a reader of its own, put in here.
  std::function<bool(CBirthdayFile& file, const CString& path)> ImportFile;

  void FillList();
  void Synchronize();

  static const CMessageMap& Map();
  const CMessageMap* GetMessageMap() const override { return &Map(); }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  int PersonOfRow(int row) const;
  void TickAll(bool tick);
  void OnSelectAll() { TickAll(true); }
  void OnSelectNone() { TickAll(false); }
  BOOL OnHelpInfo(HELPINFO*);
  void OnMoving(UINT side, RECT* r);
  void OnSize(UINT type, int cx, int cy);
};
