#include "ColumnSortList.h"

#include <algorithm>

#include "ControlText.h"

// ---- header --------------------------------------------------------------

void CColumnSortHeader::ShowSortArrow(int column, bool ascending) {
  SortColumn = column;
  SortAscending = ascending;
  HDITEMA item{};
  item.mask = HDI_FORMAT;
  if (GetItem(column, &item)) {
    item.fmt |= HDF_OWNERDRAW;
    SetItem(column, &item);
  }
  Invalidate();
}

void CColumnSortHeader::DrawItem(DRAWITEMSTRUCT* item) {
  CDC dc(item->hDC);
  const CRect r = item->rcItem;
  const int saved = dc.SaveDC();
  dc.IntersectClipRect(&r);
  dc.FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));

  char text[256] = "";
  HDITEMA heading{};
  heading.mask = HDI_TEXT | HDI_FORMAT;
  heading.pszText = text;
  heading.cchTextMax = sizeof text;
  GetItem(static_cast<int>(item->itemID), &heading);
  UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP | DT_END_ELLIPSIS;
  const int align = heading.fmt & HDF_JUSTIFYMASK;
  format |= align == HDF_CENTER ? DT_CENTER : align == HDF_RIGHT ? DT_RIGHT : DT_LEFT;

  CRect textRect = r;
  if (item->itemState & ODS_SELECTED) {
    textRect.left += 1;
    textRect.top += 2;
    textRect.right += 1;
  }
  const int o = r.Height() / 4;
  const bool sorted = static_cast<int>(item->itemID) == SortColumn;
  if (sorted) textRect.right -= 3 * o;
  textRect.DeflateRect(o, 0);
  if (textRect.left < textRect.right) {
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    dc.DrawText(text, &textRect, format);
  }

  if (sorted) {
    CPen light(PS_SOLID, 1, GetSysColor(COLOR_3DHILIGHT));
    CPen shadow(PS_SOLID, 1, GetSysColor(COLOR_3DSHADOW));
    const int right = r.right, bottom = r.bottom;
    if (SortAscending) {
      dc.SelectObject(&light);
      dc.MoveTo(right - 2 * o, o);
      dc.LineTo(right - o, bottom - o - 1);
      dc.LineTo(right - 3 * o - 2, bottom - o - 1);
      dc.SelectObject(&shadow);
      dc.MoveTo(right - 3 * o - 1, bottom - o - 1);
      dc.LineTo(right - 2 * o, o - 1);
    } else {
      dc.SelectObject(&light);
      dc.MoveTo(right - o - 1, o);
      dc.LineTo(right - 2 * o - 1, bottom - o);
      dc.SelectObject(&shadow);
      dc.MoveTo(right - 2 * o - 2, bottom - o);
      dc.LineTo(right - 3 * o - 1, o);
      dc.LineTo(right - o - 1, o);
    }
  }
  dc.RestoreDC(saved);
}

void CColumnSortHeader::Serialize(CArchive& ar) {
  const int columns = GetItemCount();
  if (ar.IsStoring()) {
    ar << static_cast<int32_t>(columns);
    for (int i = 0; i < columns; ++i) {
      HDITEMA item{};
      item.mask = HDI_WIDTH;
      GetItem(i, &item);
      ar << static_cast<int32_t>(item.cxy);
    }
    return;
  }
  int32_t count = 0;
  ar >> count;
  if (ar.Failed() || count != columns) return;
  std::vector<int32_t> widths(static_cast<size_t>(count));
  for (int32_t& width : widths) ar >> width;
  // A layout cut short is not half applied.
  if (ar.Failed()) return;
  for (int i = 0; i < count; ++i) {
    HDITEMA item{};
    item.mask = HDI_WIDTH;
    item.cxy = widths[static_cast<size_t>(i)] < 0 ? 0 : widths[static_cast<size_t>(i)];
    SetItem(i, &item);
  }
  Invalidate();
}

// ---- list ----------------------------------------------------------------

const CMessageMap& CColumnSortList::Map() {
  static const CMessageMap map(&CListCtrl::Map(), {
      afxmsg::NotifyReflect(LVN_COLUMNCLICK, &CColumnSortList::OnColumnClick),
      afxmsg::Destroy(&CColumnSortList::OnDestroy),
  });
  return map;
}

CColumnSortList::~CColumnSortList() { FreeRecords(); }

void CColumnSortList::PreSubclassWindow() {
  CListCtrl::PreSubclassWindow();
  Header.SubclassWindow(reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER)));
}

bool CColumnSortList::SetColumns(const CString& columns) {
  for (const CColumnSpec& column : ParseColumns(columns)) {
    if (InsertColumn(ColumnCount, column.Heading, LVCFMT_LEFT, column.Width) < 0) return false;
    ++ColumnCount;
  }
  return true;
}

void CColumnSortList::FitColumnTo(int column, const std::vector<CString>& samples) {
  // The list draws a cell's text with 6 pixels on each side, a heading with
  // a little more and the sort arrow beside it.
  constexpr int kCellMargin = 12, kHeadingMargin = 12 + 16;
  auto width = [&](const CString& text) {
    return static_cast<int>(SendMessage(LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(text.GetString())));
  };
  char heading[128] = "";
  LVCOLUMNA info{};
  info.mask = LVCF_TEXT;
  info.pszText = heading;
  info.cchTextMax = sizeof heading;
  int needed = 0;
  if (SendMessage(LVM_GETCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&info)))
    needed = width(CString(heading)) + kHeadingMargin;
  for (const CString& sample : samples) needed = std::max(needed, width(sample) + kCellMargin);
  if (needed > GetColumnWidth(column)) SetColumnWidth(column, needed);
}

CColumnSortList::CRowRecord* CColumnSortList::Record(int row) const {
  return reinterpret_cast<CRowRecord*>(GetItemData(row));
}

int CColumnSortList::AddRow(int image, const std::vector<CString>& texts) {
  auto* record = new CRowRecord{texts};
  record->Texts.resize(static_cast<size_t>(ColumnCount));
  const int row = InsertItem(GetItemCount(), record->Texts.empty() ? CString() : record->Texts[0], image);
  if (row < 0) {
    delete record;
    return row;
  }
  for (int column = 1; column < ColumnCount; ++column)
    SetItemText(row, column, record->Texts[static_cast<size_t>(column)]);
  SetItemData(row, reinterpret_cast<DWORD_PTR>(record));
  return row;
}

bool CColumnSortList::SetRowText(int row, int column, const CString& text) {
  if (!SetItemText(row, column, text)) return false;
  CRowRecord* record = Record(row);
  if (record && column >= 0 && column < static_cast<int>(record->Texts.size()))
    record->Texts[static_cast<size_t>(column)] = text;
  return true;
}

bool CColumnSortList::DeleteRow(int row) {
  CRowRecord* record = Record(row);
  if (!DeleteItem(row)) return false;
  delete record;
  return true;
}

void CColumnSortList::FreeRecords() {
  if (!m_hWnd) return;
  for (int row = GetItemCount() - 1; row >= 0; --row) {
    delete Record(row);
    SetItemData(row, 0);
  }
}

void CColumnSortList::DeleteAllRows() {
  FreeRecords();
  DeleteAllItems();
}

const std::vector<CString>& CColumnSortList::GetRowTexts(int row) const {
  static const std::vector<CString> none;
  const CRowRecord* record = Record(row);
  return record ? record->Texts : none;
}

void CColumnSortList::OnDestroy() {
  FreeRecords();
  Default();
}

void CColumnSortList::LoadColumnWidths() {
  CWinApp* app = AfxGetApp();
  std::vector<BYTE> data;
  CString entry;
  entry.Format("%d", GetDlgCtrlID());
  if (!app || !app->GetProfileBinary("ListCtrls", entry, data) || data.empty()) return;
  CMemFile file(data.data(), data.size());
  CArchive ar(&file, CArchive::load);
  Header.Serialize(ar);
}

void CColumnSortList::OnColumnClick(NMHDR* header, LRESULT* result) {
  const int column = reinterpret_cast<NMLISTVIEW*>(header)->iSubItem;
  SortByColumn(column, column == SortColumn ? !SortAscending : true);
  *result = 0;
}

void CColumnSortList::SortByColumn(int column, bool ascending) {
  SortColumn = column;
  SortAscending = ascending;
  Header.ShowSortArrow(column, ascending);
  SortItems(&CColumnSortList::CompareItems, reinterpret_cast<DWORD_PTR>(this));
}

int CALLBACK CColumnSortList::CompareItems(LPARAM a, LPARAM b, LPARAM list) {
  const auto* self = reinterpret_cast<const CColumnSortList*>(list);
  const auto* first = reinterpret_cast<const CRowRecord*>(a);
  const auto* second = reinterpret_cast<const CRowRecord*>(b);
  if (!self->SortAscending) std::swap(first, second);
  auto cell = [&](const CRowRecord* record) {
    const size_t column = static_cast<size_t>(self->SortColumn);
    return record && column < record->Texts.size() ? record->Texts[column] : CString();
  };
  return CompareSortTexts(cell(first), cell(second),
                          [](const CString& x, const CString& y) { return lstrcmpA(x.GetString(), y.GetString()); });
}
