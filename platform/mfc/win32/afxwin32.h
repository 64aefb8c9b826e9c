// The one header of the layer that includes <windows.h>. It removes the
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
