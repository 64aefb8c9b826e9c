// The common file dialogs and the shell, each through a seam that tests
// replace: a file dialog asks the prompt layer's file-dialog provider first
// (AfxPrompt.h); opening a document, an address or a command line goes
// through the shell provider below.
#pragma once

#include "AfxWin.h"

class CFileDialog {
 public:
  CFileDialog(bool open, const char* defaultExt = nullptr, const char* fileName = nullptr,
              DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* filter = nullptr,
              CWnd* parent = nullptr);
  CFileDialog(const CFileDialog&) = delete;
  CFileDialog& operator=(const CFileDialog&) = delete;

  // IDOK or IDCANCEL.
  INT_PTR DoModal();
  CString GetPathName() const { return m_path; }
  CString GetFileName() const;
  // The extension of the chosen file without its point; empty when none.
  CString GetFileExt() const;

  // The caller may set lpstrInitialDir and lpstrTitle (pointing at text that
  // outlives DoModal) and the flags.
  OPENFILENAMEA m_ofn{};

 private:
  bool m_open;
  CString m_defaultExt;
  CString m_systemExt;
  CString m_filterText;
  std::string m_filter;  // with NULs in place of '|'
  std::vector<char> m_file;
  CString m_path;
};

// The common file dialogs and the shell's objects want COM on the calling
// thread. The layer starts it there the first time one of them is used
// rather than at start-up, where it would hold back the first window;
// AfxComEnd ends it on a thread where the layer started it.
void AfxComNeeded();
void AfxComEnd();

// A request to the shell: ShellExecute's arguments, or (Verb empty and
// CommandLine set) a command line to start as WinExec starts it.
struct CShellRequest {
  CString Verb;
  CString File;
  CString Parameters;
  CString Directory;
  CString CommandLine;
  int Show = SW_SHOWNORMAL;
  HWND Window = nullptr;
};
// The result ShellExecute or WinExec gives: above 32 is success.
using AfxShellProvider = std::function<INT_PTR(const CShellRequest&)>;

// Installs `provider` (an empty one restores the real shell) and returns the
// one it replaces.
AfxShellProvider AfxSetShellProvider(AfxShellProvider provider);
INT_PTR AfxShellExecute(HWND window, const CString& verb, const CString& file, const CString& parameters,
                        const CString& directory, int show);
INT_PTR AfxWinExec(const CString& commandLine, int show);

// The warning beeps of the layer's users go through here too, so that a test
// hears none: a provider installed takes them instead.
using AfxBeepProvider = std::function<void(UINT type)>;
AfxBeepProvider AfxSetBeepProvider(AfxBeepProvider provider);
void AfxMessageBeep(UINT type);

// A shell for tests, installed for its lifetime: records every request (and
// every beep) and answers with `result`.
class CShellScript {
 public:
  explicit CShellScript(INT_PTR result = 42);
  ~CShellScript();
  CShellScript(const CShellScript&) = delete;
  CShellScript& operator=(const CShellScript&) = delete;
  void SetResult(INT_PTR result) { m_result = result; }
  const std::vector<CShellRequest>& Requests() const { return m_requests; }
  const std::vector<UINT>& Beeps() const { return m_beeps; }

 private:
  INT_PTR m_result;
  std::vector<CShellRequest> m_requests;
  std::vector<UINT> m_beeps;
  AfxShellProvider m_previous;
  AfxBeepProvider m_previousBeep;
};
