/* The system libraries a start-up program imports: each REF_* macro names
   one, and one function of it is referenced so that the linker keeps the
   import. Shared by the reference programs and the address book's floor. */
#ifndef STARTUP_IMPORTS_H
#define STARTUP_IMPORTS_H
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

#ifdef REF_MSIMG32
#include <wingdi.h>
#endif
#ifdef REF_VERSION
#include <winver.h>
#endif
#ifdef REF_WINSPOOL
#include <winspool.h>
#endif
#ifdef REF_WINMM
#include <mmsystem.h>
#endif
#ifdef REF_OLE32
#include <objbase.h>
#endif

static void* volatile kept[] = {
    (void*)&RegCloseKey,       (void*)&InitCommonControlsEx, (void*)&GetOpenFileNameA,
    (void*)&ShellExecuteA,     (void*)&CreateSolidBrush,
#ifdef REF_MSIMG32
    (void*)&AlphaBlend,
#endif
#ifdef REF_VERSION
    (void*)&GetFileVersionInfoSizeA,
#endif
#ifdef REF_WINSPOOL
    (void*)&EnumPrintersA,
#endif
#ifdef REF_WINMM
    (void*)&PlaySoundA,
#endif
#ifdef REF_OLE32
    (void*)&CoInitialize,
#endif
};

#endif
