// The sortable person list: a report-view list whose columns are declared by
// one text, which keeps a copy of every cell's text, and which sorts itself
// by a clicked heading (numbers as numbers, day.month.year dates by month,
// day and year, other text as the system compares it), with an arrow in the
// sorted heading.
#pragma once

#include <vector>

#include "AfxCtrl.h"

class CColumnSortHeader : public CHeaderCtrl {
 public:
  int SortColumn = -1;
  BOOL SortAscending = TRUE;

  void ShowSortArrow(int column, bool ascending);
  void DrawItem(DRAWITEMSTRUCT* item) override;
  // The column layout: a count, then each column's width.
  void Serialize(CArchive& ar) override;
};

class CColumnSortList : public CListCtrl {
 public:
  CColumnSortList() = default;
  ~CColumnSortList() override;

  CColumnSortHeader Header;
  int ColumnCount = 0;
  int SortColumn = -1;
  BOOL SortAscending = TRUE;

  bool SetColumns(const CString& columns);
  // Widens a column, never narrows it, so that its heading (with room for
  // the sort arrow) and each of `samples` fit in the list's font.
  void FitColumnTo(int column, const std::vector<CString>& samples);
  // `image` -1 for none; one text per column. The row's real index.
  int AddRow(int image, const std::vector<CString>& texts);
  bool SetRowText(int row, int column, const CString& text);
  bool DeleteRow(int row);
  void DeleteAllRows();
  // The stored texts of a row (empty for a row that has none).
  const std::vector<CString>& GetRowTexts(int row) const;
  void LoadColumnWidths();
  void SortByColumn(int column, bool ascending);

  static const CMessageMap& Map();
  const CMessageMap* GetMessageMap() const override { return &Map(); }

 protected:
  void PreSubclassWindow() override;

 private:
  struct CRowRecord {
    std::vector<CString> Texts;
  };
  CRowRecord* Record(int row) const;
  void FreeRecords();
  void OnColumnClick(NMHDR* header, LRESULT* result);
  void OnDestroy();
  static int CALLBACK CompareItems(LPARAM a, LPARAM b, LPARAM list);
};
