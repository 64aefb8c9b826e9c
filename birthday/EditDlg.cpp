#include "EditDlg.h"

// Until the edit dialog stands, Edit leaves the file as it is on disk.
INT_PTR RunEditDialogFor(CBirthdayDlg&) { return IDCANCEL; }
