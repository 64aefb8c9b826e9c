#include "AfxDlgs.h"

#include <objbase.h>

#include <algorithm>

#include "AfxSeam.h"

namespace {
thread_local bool t_comStarted = false;
}  // namespace

void AfxComNeeded() {
  if (t_comStarted) return;
  // S_FALSE (already started by someone else) still counts once and is
  // ended once; a thread in another apartment keeps its own.
  t_comStarted = SUCCEEDED(CoInitialize(nullptr));
}

void AfxComEnd() {
  if (!t_comStarted) return;
  t_comStarted = false;
  CoUninitialize();
}

CFileDialog::CFileDialog(bool open, const char* defaultExt, const char* fileName, DWORD flags, const char* filter,
                         CWnd* parent)
    : m_open(open), m_defaultExt(defaultExt), m_filterText(filter), m_file(MAX_PATH * 4, '\0') {
  // The dialog's own text is the filter with its separators made NULs; the
  // text ends in "||", so it ends in two NULs.
  m_filter = m_filterText.Str();
  for (char& c : m_filter) if (c == '|') c = '\0';
  m_filter.push_back('\0');
  if (fileName) m_path = fileName;
  const std::string& name = m_path.Str();
  std::copy(name.begin(), name.begin() + std::min(name.size(), m_file.size() - 1), m_file.begin());
  // The older record size: every system's common dialogs take it.
  m_ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
  m_ofn.hwndOwner = parent ? parent->m_hWnd : nullptr;
  m_ofn.hInstance = AfxGetInstanceHandle();
  m_ofn.lpstrFilter = m_filterText.IsEmpty() ? nullptr : m_filter.c_str();
  m_ofn.nFilterIndex = 1;
  m_ofn.lpstrFile = m_file.data();
  m_ofn.nMaxFile = static_cast<DWORD>(m_file.size());
  // The system appends the default extension to a bare name as it stands, so
  // a pattern such as "*.bdf" is given to it as "bdf".
  m_systemExt = m_defaultExt;
  while (!m_systemExt.IsEmpty() && (m_systemExt[0] == '*' || m_systemExt[0] == '.')) m_systemExt.Delete(0);
  m_ofn.lpstrDefExt = m_systemExt.IsEmpty() ? nullptr : m_systemExt.GetString();
  m_ofn.Flags = flags | OFN_EXPLORER | OFN_ENABLESIZING;
}

INT_PTR CFileDialog::DoModal() {
  AfxComNeeded();
  CFileDialogRequest request;
  request.Open = m_open;
  request.DefaultExt = m_defaultExt;
  request.FileName = m_file.data();
  request.Filter = m_filterText;
  request.InitialDir = m_ofn.lpstrInitialDir;
  request.Title = m_ofn.lpstrTitle;
  request.Flags = m_ofn.Flags;
  request.Window = m_ofn.hwndOwner ? m_ofn.hwndOwner : AfxGetMainWndHandle();
  CFileDialogAnswer answer;
  if (AfxAskFileDialog(request, answer)) {
    if (!answer.Ok) return IDCANCEL;
    m_path = answer.Path;
    return IDOK;
  }
  if (!m_ofn.hwndOwner) m_ofn.hwndOwner = static_cast<HWND>(AfxGetMainWndHandle());
  const BOOL ok = m_open ? GetOpenFileNameA(&m_ofn) : GetSaveFileNameA(&m_ofn);
  if (!ok) return IDCANCEL;
  m_path = m_file.data();
  return IDOK;
}

CString CFileDialog::GetFileName() const {
  const int slash = std::max(m_path.ReverseFind('\\'), m_path.ReverseFind('/'));
  return m_path.Mid(slash + 1);
}

CString CFileDialog::GetFileExt() const {
  const CString name = GetFileName();
  const int dot = name.ReverseFind('.');
  return dot < 0 ? CString() : name.Mid(dot + 1);
}

// ---- the shell -----------------------------------------------------------

namespace {

CAfxSeam<AfxShellProvider>& Shell() {
  static CAfxSeam<AfxShellProvider> provider;
  return provider;
}

CAfxSeam<AfxBeepProvider>& Beep() {
  static CAfxSeam<AfxBeepProvider> provider;
  return provider;
}

const char* OrNull(const CString& text) { return text.IsEmpty() ? nullptr : text.GetString(); }

INT_PTR RunShell(const CShellRequest& request) {
  // A verb may be carried out by a shell extension.
  AfxComNeeded();
  const AfxShellProvider provider = Shell().Get();
  if (provider) return provider(request);
  if (request.Verb.IsEmpty() && !request.CommandLine.IsEmpty())
    return static_cast<INT_PTR>(WinExec(request.CommandLine.GetString(), static_cast<UINT>(request.Show)));
  return reinterpret_cast<INT_PTR>(ShellExecuteA(request.Window, OrNull(request.Verb), request.File.GetString(),
                                                 OrNull(request.Parameters), OrNull(request.Directory),
                                                 request.Show));
}

}  // namespace

AfxBeepProvider AfxSetBeepProvider(AfxBeepProvider provider) { return Beep().Set(std::move(provider)); }

void AfxMessageBeep(UINT type) {
  const AfxBeepProvider provider = Beep().Get();
  if (provider)
    provider(type);
  else
    MessageBeep(type);
}

AfxShellProvider AfxSetShellProvider(AfxShellProvider provider) { return Shell().Set(std::move(provider)); }

INT_PTR AfxShellExecute(HWND window, const CString& verb, const CString& file, const CString& parameters,
                        const CString& directory, int show) {
  CShellRequest request;
  request.Verb = verb;
  request.File = file;
  request.Parameters = parameters;
  request.Directory = directory;
  request.Show = show;
  request.Window = window;
  return RunShell(request);
}

INT_PTR AfxWinExec(const CString& commandLine, int show) {
  CShellRequest request;
  request.CommandLine = commandLine;
  request.Show = show;
  return RunShell(request);
}

CShellScript::CShellScript(INT_PTR result) : m_result(result) {
  m_previous = AfxSetShellProvider([this](const CShellRequest& request) {
    m_requests.push_back(request);
    return m_result;
  });
  m_previousBeep = AfxSetBeepProvider([this](UINT type) { m_beeps.push_back(type); });
}

CShellScript::~CShellScript() {
  AfxSetBeepProvider(std::move(m_previousBeep));
  AfxSetShellProvider(std::move(m_previous));
}
