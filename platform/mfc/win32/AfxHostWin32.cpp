// The layer's host on Windows: the program module's string table, the
// system's message box and an in-place file replacement.
#include "afxwin32.h"

#include "../AfxHost.h"
#include "../AfxPrompt.h"

static_assert(PromptOkCancel == MB_OKCANCEL && PromptYesNo == MB_YESNO && PromptYesNoCancel == MB_YESNOCANCEL);
static_assert(PromptIconStop == MB_ICONSTOP && PromptIconQuestion == MB_ICONQUESTION &&
              PromptIconExclamation == MB_ICONEXCLAMATION && PromptIconInformation == MB_ICONINFORMATION);
static_assert(PromptDefButton2 == MB_DEFBUTTON2);
static_assert(PromptAnswerOk == IDOK && PromptAnswerCancel == IDCANCEL && PromptAnswerYes == IDYES &&
              PromptAnswerNo == IDNO);

int AfxHostMessageBox(const std::string& text, const std::string& caption, unsigned style, void* owner) {
  return MessageBoxA(static_cast<HWND>(owner), text.c_str(), caption.c_str(), style);
}

bool AfxHostLoadString(unsigned id, unsigned language, std::string& text) {
  text.clear();
  // A string table is stored in blocks of 16 counted UTF-16 strings; block n
  // holds the ids 16 (n - 1) to 16 n - 1.
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC found = FindResourceExA(module, reinterpret_cast<LPCSTR>(RT_STRING),
                                MAKEINTRESOURCEA(id / 16 + 1), static_cast<WORD>(language));
  if (!found) return false;
  HGLOBAL loaded = LoadResource(module, found);
  const auto* p = static_cast<const WCHAR*>(loaded ? LockResource(loaded) : nullptr);
  if (!p) return false;
  const DWORD size = SizeofResource(module, found) / sizeof(WCHAR);
  const WCHAR* end = p + size;
  for (unsigned i = 0; i < id % 16; ++i) {
    if (p >= end) return false;
    p += 1 + *p;
  }
  if (p >= end || *p == 0 || p + 1 + *p > end) return false;
  const int length = *p;
  const int n = WideCharToMultiByte(1252, 0, p + 1, length, nullptr, 0, nullptr, nullptr);
  text.resize(static_cast<size_t>(n));
  WideCharToMultiByte(1252, 0, p + 1, length, text.data(), n, nullptr, nullptr);
  return true;
}

unsigned AfxHostUILanguage() { return GetUserDefaultUILanguage(); }

bool AfxHostReplaceFile(const std::string& from, const std::string& to, int& osError) {
  if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
  osError = static_cast<int>(GetLastError());
  return false;
}
