#include "AfxPrompt.h"

#include "AfxHost.h"
#include "AfxSeam.h"

namespace {

CAfxSeam<AfxPromptProvider>& Provider() {
  static CAfxSeam<AfxPromptProvider> provider;
  return provider;
}

CAfxSeam<AfxFileDialogProvider>& FileProvider() {
  static CAfxSeam<AfxFileDialogProvider> provider;
  return provider;
}

void*& MainWnd() {
  static void* window = nullptr;
  return window;
}

}  // namespace

AfxPromptProvider AfxSetPromptProvider(AfxPromptProvider provider) { return Provider().Set(std::move(provider)); }

AfxFileDialogProvider AfxSetFileDialogProvider(AfxFileDialogProvider provider) {
  return FileProvider().Set(std::move(provider));
}

bool AfxAskFileDialog(const CFileDialogRequest& request, CFileDialogAnswer& answer) {
  const AfxFileDialogProvider provider = FileProvider().Get();
  if (!provider) return false;
  answer = provider(request);
  return true;
}

void* AfxGetMainWndHandle() { return MainWnd(); }
void AfxSetMainWndHandle(void* window) { MainWnd() = window; }

int AfxShowPrompt(const CPromptRequest& request) {
  const AfxPromptProvider provider = Provider().Get();
  if (provider) return provider(request);
  void* owner = nullptr;
  if (request.Owner == PromptOwner::MainWindow) owner = AfxGetMainWndHandle();
  if (request.Owner == PromptOwner::Window) owner = request.Window;
  return AfxHostMessageBox(request.Text.Str(), request.Caption.Str(), request.Style, owner);
}

int AfxShowPrompt(const CString& text, const CString& caption, unsigned style, PromptOwner owner,
                  void* window) {
  return AfxShowPrompt(CPromptRequest{text, caption, style, owner, window});
}

int AfxDefaultAnswer(unsigned style) {
  const bool second = (style & PromptDefButton2) != 0;
  switch (style & kPromptButtonMask) {
    case PromptOkCancel: return second ? PromptAnswerCancel : PromptAnswerOk;
    case PromptYesNo: return second ? PromptAnswerNo : PromptAnswerYes;
    case PromptYesNoCancel: return second ? PromptAnswerNo : PromptAnswerYes;
    default: return PromptAnswerOk;
  }
}

CPromptScript::CPromptScript(std::vector<int> answers) : m_answers(answers.begin(), answers.end()) {
  m_previous = AfxSetPromptProvider([this](const CPromptRequest& request) {
    m_requests.push_back(request);
    if (m_answers.empty()) return AfxDefaultAnswer(request.Style);
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
  });
  m_previousFiles = AfxSetFileDialogProvider([this](const CFileDialogRequest& request) {
    m_fileRequests.push_back(request);
    if (m_files.empty()) return CFileDialogAnswer{};
    CFileDialogAnswer answer = m_files.front();
    m_files.pop_front();
    return answer;
  });
}

CPromptScript::~CPromptScript() {
  AfxSetFileDialogProvider(std::move(m_previousFiles));
  AfxSetPromptProvider(std::move(m_previous));
}
