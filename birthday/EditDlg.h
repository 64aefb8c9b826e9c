// The edit dialog, where the user changes the birthday file.
#pragma once

#include "BirthdayDlg.h"

// Runs the edit dialog on a copy of the main dialog's file; IDOK after Save.
INT_PTR RunEditDialogFor(CBirthdayDlg& main);
