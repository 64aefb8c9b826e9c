#include "AfxPrompt.h"

#include "AfxHost.h"
#include "AfxSeam.h"

namespace {

CAfxSeam<AfxPromptProvider>& Provider() {
  static CAfxSeam<AfxPromptProvider> provider;
  return provider;
}

void*& MainWnd() {
  static void* window = nullptr;
  return window;
}

}  // namespace

AfxPromptProvider AfxSetPromptProvider(AfxPromptProvider provider) { return Provider().Set(std::move(provider)); }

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
}

CPromptScript::~CPromptScript() { AfxSetPromptProvider(std::move(m_previous)); }
