// Ids of the window layer's test dialog (mfc_test_dialog.rc).
#pragma once

#define IDD_LAYER_TEST 200
#define IDC_PRESS 1001
#define IDC_TEXT 1002
#define IDC_LINK 1003
#define IDC_LIST 1004
#define IDC_CHOICE 1005
#define IDC_CHECK 1006
#define IDI_LAYER_TEST 128
