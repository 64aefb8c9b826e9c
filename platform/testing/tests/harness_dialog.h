// Ids of the dialog the harness test fills in.
#pragma once

#define IDD_HARNESS_NAME 200
#define IDC_HARNESS_NAME 201
#define IDC_HARNESS_PROMPT 202
