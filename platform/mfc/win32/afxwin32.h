// The one header of the layer that includes <windows.h> (with the common
// controls, common dialogs and shell). It removes the
// macros that would shadow the layer's own names; the layer calls the A
// functions by their full names.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

#undef GetCurrentTime
#undef LoadString
#undef MessageBox
#undef DeleteFile
#undef CopyFile
#undef MoveFile
#undef DrawText
#undef GetObject
#undef CreateWindow
#undef FindWindow
#undef SetWindowText
#undef GetWindowText
#undef GetWindowTextLength
#undef SendMessage
#undef PostMessage
#undef DefWindowProc
#undef SetDlgItemText
#undef GetDlgItemText
#undef LoadIcon
#undef LoadCursor
#undef AppendMenu
#undef GetMenuString
#undef CreateFontIndirect
#undef CreateDialog
#undef IsDialogMessage
#undef GetClassName
#undef UpdateTipText
#undef SendDlgItemMessage
