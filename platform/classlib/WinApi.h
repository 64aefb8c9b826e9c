// The one place where the class-library layer includes <windows.h>.
//
// The Windows headers define function-like and plain macros for every API that
// has an ANSI and a wide form (DeleteFile -> DeleteFileA, GetObject ->
// GetObjectA, ...). Several of those names are names of the layer itself
// (DeleteFile, TStrings::GetObject, TApplication::MessageBox, ...), so the
// macros are removed here and the layer calls the A functions by their full
// names. Include this header only from .cpp files of Windows-only code, never
// from a portable header.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#undef CopyFile
#undef CreateFont
#undef CreateWindow
#undef DeleteFile
#undef DrawText
#undef DrawTextEx
#undef FindResource
#undef FindWindow
#undef GetClassName
#undef GetObject
#undef LoadBitmap
#undef LoadCursor
#undef LoadIcon
#undef LoadString
#undef MessageBox
#undef MoveFile
#undef TextOut
#undef Yield
#undef RegisterClass
#undef UnregisterClass
#undef CreateEvent
#undef CreateMutex
#undef GetUserName
#undef GetCurrentDirectory
#undef SetCurrentDirectory
#undef CreateDirectory
#undef RemoveDirectory
#undef GetProp
#undef SetProp
#undef RemoveProp
#undef AppendMenu
#undef InsertMenu
#undef ModifyMenu
#undef WinHelp
// Old aliases of the case functions, which shadow the layer's Ansi* names.
#undef AnsiUpper
#undef AnsiLower
#undef AnsiUpperBuff
#undef AnsiLowerBuff
#undef AnsiNext
#undef AnsiPrev
