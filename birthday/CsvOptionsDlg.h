// The CSV options dialog: which columns make the name, the event and the
// date, the date's order (guessed from the data), and whether records
// without a date count.
#pragma once

#include "AfxCtrl.h"
#include "BirthdayFile.h"
#include "CsvReader.h"

class CCsvOptionsDlg : public CDialog {
 public:
  explicit CCsvOptionsDlg(CWnd* parent = nullptr);

  CCsvReader Reader;
  int NameColumn1 = 0, NameColumn2 = -1, NameColumn3 = -1, EventColumn = -1, DateColumn = 0;
  CString FixedEvent;
  CString DateFormat;
  CString FileName;
  bool IncludeUndated = false;
  std::vector<CString> SourceLines;
  CComboBox Name1, Name2, Name3, EventColumnBox, DateColumnBox, DateFormatBox;

  void DetectDateFormat();

  static const CMessageMap& Map();
  const CMessageMap* GetMessageMap() const override { return &Map(); }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
};

// Asks the CSV options with the dialog; installed by the program.
bool AskCsvOptions(CCsvImportOptions& options);
