// Message boxes through one replaceable provider, so that a test can script
// the answers and read back what was asked: the text, caption, buttons and
// icon, and whom the box belonged to.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "AfxString.h"

// Buttons, icons and answers carry the Win32 values (MB_*, ID*), so that
// Windows code may pass those constants unchanged.
enum AfxPromptStyle : unsigned {
  PromptOk = 0x0,
  PromptOkCancel = 0x1,
  PromptYesNoCancel = 0x3,
  PromptYesNo = 0x4,
  PromptIconStop = 0x10,
  PromptIconQuestion = 0x20,
  PromptIconExclamation = 0x30,
  PromptIconInformation = 0x40,
  PromptDefButton2 = 0x100,
};
constexpr unsigned kPromptButtonMask = 0xF;
constexpr unsigned kPromptIconMask = 0xF0;

enum AfxPromptAnswer : int {
  PromptAnswerOk = 1,
  PromptAnswerCancel = 2,
  PromptAnswerYes = 6,
  PromptAnswerNo = 7,
};

// Who owns a box: nobody, the application's main window, or a given window
// (a dialog), whose handle is in CPromptRequest::Window.
enum class PromptOwner { None, MainWindow, Window };

struct CPromptRequest {
  CString Text;
  CString Caption;
  unsigned Style = PromptOk;
  PromptOwner Owner = PromptOwner::None;
  void* Window = nullptr;
};

using AfxPromptProvider = std::function<int(const CPromptRequest&)>;

// Installs `provider` (an empty one restores the system's message box) and
// returns the one it replaces.
AfxPromptProvider AfxSetPromptProvider(AfxPromptProvider provider);

int AfxShowPrompt(const CPromptRequest& request);
int AfxShowPrompt(const CString& text, const CString& caption, unsigned style,
                  PromptOwner owner = PromptOwner::None, void* window = nullptr);

// An open or save file dialog: what it is asked with, and what it answers.
// Flags carry the Win32 OFN_* values.
struct CFileDialogRequest {
  bool Open = true;
  CString DefaultExt;
  CString FileName;
  CString Filter;  // '|'-separated pairs ending in "||"
  CString InitialDir;
  CString Title;
  unsigned Flags = 0;
  void* Window = nullptr;  // the owner
};
struct CFileDialogAnswer {
  bool Ok = false;
  CString Path;
};
using AfxFileDialogProvider = std::function<CFileDialogAnswer(const CFileDialogRequest&)>;

// Installs `provider` (an empty one restores the system's dialogs) and
// returns the one it replaces.
AfxFileDialogProvider AfxSetFileDialogProvider(AfxFileDialogProvider provider);
// The installed provider's answer; false when none is installed.
bool AfxAskFileDialog(const CFileDialogRequest& request, CFileDialogAnswer& answer);

// The answer a box gives when it is closed at once: its default button.
int AfxDefaultAnswer(unsigned style);

// The main window's handle that boxes owned by the main window get; set by
// the application when it has one.
void* AfxGetMainWndHandle();
void AfxSetMainWndHandle(void* window);

// A scripted provider for tests, installed for its lifetime: each box takes
// the next queued answer (the box's default button when none is left) and is
// recorded. File dialogs take the next queued file (Cancel when none is
// left) and are recorded too.
class CPromptScript {
 public:
  explicit CPromptScript(std::vector<int> answers = {});
  ~CPromptScript();
  CPromptScript(const CPromptScript&) = delete;
  CPromptScript& operator=(const CPromptScript&) = delete;

  void Queue(int answer) { m_answers.push_back(answer); }
  const std::vector<CPromptRequest>& Requests() const { return m_requests; }
  void Clear() { m_requests.clear(); }

  void QueueFile(const CString& path) { m_files.push_back({true, path}); }
  void QueueFileCancel() { m_files.push_back({false, CString()}); }
  const std::vector<CFileDialogRequest>& FileRequests() const { return m_fileRequests; }

 private:
  std::deque<int> m_answers;
  std::vector<CPromptRequest> m_requests;
  AfxPromptProvider m_previous;
  std::deque<CFileDialogAnswer> m_files;
  std::vector<CFileDialogRequest> m_fileRequests;
  AfxFileDialogProvider m_previousFiles;
};
