#include "AfxWin.h"

#include <cstring>

namespace {

// How deep the layer's modal loops are nested; temporary wrappers go only
// when the outermost loop is between messages.
int g_loopDepth = 0;

// The modal dialogs running, innermost last.
std::vector<CDialog*>& Running() {
  static std::vector<CDialog*> running;
  return running;
}

struct LoopLevel {
  explicit LoopLevel(CDialog* dialog) {
    ++g_loopDepth;
    Running().push_back(dialog);
  }
  ~LoopLevel() {
    --g_loopDepth;
    Running().pop_back();
  }
};

// The style field of a dialog template, in either of its two layouts.
DWORD* TemplateStyle(std::vector<BYTE>& bytes) {
  if (bytes.size() < 16) return nullptr;
  WORD signature;
  std::memcpy(&signature, bytes.data() + 2, sizeof signature);
  // An extended template: version 1, signature 0xFFFF, help id, ex style, style.
  return reinterpret_cast<DWORD*>(bytes.data() + (signature == 0xFFFF ? 12 : 0));
}

HRSRC FindDialog(HINSTANCE module, UINT id, unsigned language) {
  return FindResourceExA(module, reinterpret_cast<LPCSTR>(RT_DIALOG), MAKEINTRESOURCEA(id),
                         static_cast<WORD>(language));
}

// The language's template, else the English one, else any the module has.
HRSRC FindTemplateResource(HINSTANCE module, UINT id, unsigned language) {
  HRSRC found = FindDialog(module, id, language);
  if (!found && language != kLangEnglishUS) found = FindDialog(module, id, kLangEnglishUS);
  if (!found) found = FindResourceA(module, MAKEINTRESOURCEA(id), reinterpret_cast<LPCSTR>(RT_DIALOG));
  return found;
}

// The large picture the next top-level window of the thread gets the moment
// it exists (the dialog being made), and the hook that gives it.
thread_local HICON t_creationIcon = nullptr;
thread_local HHOOK t_creationHook = nullptr;

LRESULT CALLBACK GiveCreationIcon(int code, WPARAM wp, LPARAM lp) {
  const HHOOK hook = t_creationHook;
  if (code == HCBT_CREATEWND && t_creationIcon &&
      !(reinterpret_cast<const CBT_CREATEWNDA*>(lp)->lpcs->style & WS_CHILD)) {
    const HICON icon = t_creationIcon;
    t_creationIcon = nullptr;
    SendMessageA(reinterpret_cast<HWND>(wp), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  }
  return CallNextHookEx(hook, code, wp, lp);
}

// For the time a dialog is made; a dialog made inside (from the first's
// initialisation) has its own.
struct CreationIcon {
  explicit CreationIcon(HICON icon) : savedIcon(t_creationIcon), savedHook(t_creationHook) {
    t_creationIcon = icon;
    t_creationHook = icon ? SetWindowsHookExA(WH_CBT, GiveCreationIcon, nullptr, GetCurrentThreadId()) : nullptr;
  }
  ~CreationIcon() {
    if (t_creationHook) UnhookWindowsHookEx(t_creationHook);
    t_creationIcon = savedIcon;
    t_creationHook = savedHook;
  }
  CreationIcon(const CreationIcon&) = delete;
  CreationIcon& operator=(const CreationIcon&) = delete;
  HICON savedIcon;
  HHOOK savedHook;
};

}  // namespace

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  if (!control.m_hWnd) control.SubclassDlgItem(static_cast<UINT>(id), dx->m_pDlgWnd);
}

CDialog::CDialog(UINT templateId, CWnd* parent) : m_pParentWnd(parent), m_templateId(templateId) {}

const CMessageMap& CDialog::Map() {
  static const CMessageMap map(&CWnd::Map(), {});
  return map;
}

const DLGTEMPLATE* CDialog::FindTemplate(UINT id, unsigned language) {
  HINSTANCE module = AfxGetResourceHandle();
  HRSRC found = FindTemplateResource(module, id, language);
  HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  return loaded ? static_cast<const DLGTEMPLATE*>(LockResource(loaded)) : nullptr;
}

INT_PTR CALLBACK AfxDlgProc(HWND wnd, UINT message, WPARAM, LPARAM lp) {
  if (message != WM_INITDIALOG) return FALSE;
  auto* dialog = reinterpret_cast<CDialog*>(lp);
  if (!dialog || !dialog->SubclassWindow(wnd)) return TRUE;
  // Placed as Windows places a program's dialogs, before the dialog's own
  // initialisation, which may put it elsewhere.
  dialog->CenterWindow();
  const CWnd::CurrentMessage saved = dialog->m_current;
  dialog->m_current = {message, 0, lp};
  const BOOL focusDefault = dialog->OnInitDialog();
  dialog->m_current = saved;
  // Focusing a control of the hidden dialog would activate it there and
  // again when it shows; the layer's loop gives the focus at the show.
  if (focusDefault && dialog->m_modalSetup && !::IsWindowVisible(wnd)) {
    dialog->m_focusFirstOnShow = true;
    return FALSE;
  }
  return focusDefault;
}

INT_PTR CDialog::DoModal() {
  HINSTANCE module = AfxGetResourceHandle();
  HRSRC found = FindTemplateResource(module, m_templateId, AfxGetResourceLanguage());
  HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  const auto* original = static_cast<const BYTE*>(loaded ? LockResource(loaded) : nullptr);
  if (!original) return -1;
  // The dialog is made hidden and shown once its initialisation is through
  // (whether or not its template says visible), so that one that ends
  // itself there is never seen.
  std::vector<BYTE> bytes(original, original + SizeofResource(module, found));
  DWORD* style = TemplateStyle(bytes);
  if (!style) return -1;
  *style &= ~static_cast<DWORD>(WS_VISIBLE);

  HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
  if (!owner) {
    // Without a parent the dialog belongs to the window the user works in:
    // the innermost modal dialog running (the main window when none is), to
    // which it then gives the activation back.
    for (auto it = Running().rbegin(); it != Running().rend() && !owner; ++it)
      if (*it != this && (*it)->m_hWnd && ::IsWindowVisible((*it)->m_hWnd)) owner = (*it)->m_hWnd;
    CWnd* main = AfxGetMainWnd();
    if (!owner && main && main != this) owner = main->m_hWnd;
  }
  if (owner) owner = GetAncestor(owner, GA_ROOT);
  // A dialog that centres on the work area (CenterWindow: no owner the
  // user sees) is made there by the dialog manager, not moved there after
  // it is made: a round of messages less before it shows.
  if (!owner || !::IsWindowVisible(owner) || ::IsIconic(owner)) *style |= DS_CENTER;
  const bool disabledOwner = owner && ::IsWindowEnabled(owner);
  if (disabledOwner) ::EnableWindow(owner, FALSE);

  m_ended = false;
  m_result = IDCANCEL;
  m_modalSetup = true;
  m_focusFirstOnShow = false;
  HWND wnd;
  {
    const CreationIcon icon(m_iconAtCreation);
    wnd = CreateDialogIndirectParamA(module, reinterpret_cast<const DLGTEMPLATE*>(bytes.data()), owner, AfxDlgProc,
                                     reinterpret_cast<LPARAM>(this));
  }
  m_modalSetup = false;
  if (wnd) {
    if (!m_ended && m_hWnd) {
      ::ShowWindow(wnd, SW_SHOWNORMAL);
      if (m_focusFirstOnShow)
        if (HWND first = ::GetNextDlgTabItem(wnd, nullptr, FALSE)) ::SetFocus(first);
    }
    LoopLevel level(this);
    while (!m_ended && m_hWnd) {
      MSG msg;
      if (GetMessageA(&msg, nullptr, 0, 0) <= 0) {
        // The program is ending: the loop above ours must see the quit too.
        PostQuitMessage(static_cast<int>(msg.wParam));
        break;
      }
      if (!AfxPreTranslateMessage(&msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
      if (g_loopDepth == 1) AfxDeleteTemporaryWindows();
    }
  }
  if (disabledOwner) ::EnableWindow(owner, TRUE);
  if (owner && m_hWnd && GetActiveWindow() == m_hWnd) SetActiveWindow(owner);
  if (m_hWnd) DestroyWindow();
  return wnd ? m_result : -1;
}

bool CDialog::PreTranslateChain(MSG& msg) {
  for (HWND wnd = msg.hwnd; wnd; wnd = ::GetParent(wnd)) {
    CWnd* object = FromHandlePermanent(wnd);
    if (object && object->PreTranslateMessage(&msg)) return true;
    if (wnd == m_hWnd) break;
  }
  return m_hWnd && IsDialogMessageA(m_hWnd, &msg);
}

bool AfxPreTranslateMessage(MSG* msg) {
  return !Running().empty() && Running().back()->PreTranslateChain(*msg);
}

void CDialog::EndDialog(int result) {
  m_result = result;
  m_ended = true;
  // Wakes the loop when the call came from outside a message of its own.
  if (m_hWnd) PostMessageA(m_hWnd, WM_NULL, 0, 0);
}

BOOL CDialog::OnInitDialog() {
  CDataExchange dx(this);
  DoDataExchange(&dx);
  return TRUE;
}

void CDialog::OnOK() { EndDialog(IDOK); }
void CDialog::OnCancel() { EndDialog(IDCANCEL); }

bool CDialog::OnWndMsg(UINT message, WPARAM wp, LPARAM lp, LRESULT* result) {
  if (CWnd::OnWndMsg(message, wp, lp, result)) return true;
  if (message == WM_COMMAND && HIWORD(wp) == BN_CLICKED) {
    if (LOWORD(wp) == IDOK) {
      OnOK();
      *result = 0;
      return true;
    }
    if (LOWORD(wp) == IDCANCEL) {
      OnCancel();
      *result = 0;
      return true;
    }
  }
  return false;
}

void CDialog::PostNcDestroy() { m_ended = true; }

void CDialog::GotoDlgCtrl(CWnd* control) {
  if (control) SendMessageA(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->m_hWnd), TRUE);
}

void CDialog::SetDefID(UINT id) { SendMessageA(m_hWnd, DM_SETDEFID, id, 0); }

DWORD CDialog::GetDefID() const { return static_cast<DWORD>(SendMessageA(m_hWnd, DM_GETDEFID, 0, 0)); }
