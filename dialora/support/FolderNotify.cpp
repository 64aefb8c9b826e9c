#include <classlib/WinApi.h>
#include "FolderNotify.h"

#include <classlib/Forms.h>

#include "FileUtil.h"
#include "VCLUtils.h"

namespace dialora {

using namespace classlib;

DWORD FileChangeFlags(TFileChangeFilters filter) {
  static constexpr struct {
    TFileChangeFilter item;
    DWORD flag;
  } flags[] = {
      {fnFileName, FILE_NOTIFY_CHANGE_FILE_NAME},   {fnDirName, FILE_NOTIFY_CHANGE_DIR_NAME},
      {fnAttributes, FILE_NOTIFY_CHANGE_ATTRIBUTES}, {fnSize, FILE_NOTIFY_CHANGE_SIZE},
      {fnLastWrite, FILE_NOTIFY_CHANGE_LAST_WRITE},  {fnLastAccess, FILE_NOTIFY_CHANGE_LAST_ACCESS},
      {fnCreation, FILE_NOTIFY_CHANGE_CREATION},     {fnSecurity, FILE_NOTIFY_CHANGE_SECURITY},
  };
  DWORD result = 0;
  for (auto& f : flags)
    if (filter.Contains(f.item)) result |= f.flag;
  return result;
}

TNotifyThread::TNotifyThread(const std::string& folder, bool subtree, TFileChangeFilters filter) : TThread(false) {
  notify_ = FindFirstChangeNotificationA(folder.c_str(), subtree, FileChangeFlags(filter));
  if (notify_ == INVALID_HANDLE_VALUE) {
    errorCode_ = GetLastError();
    if (errorCode_ == 0) errorCode_ = ERROR_INVALID_FUNCTION;
    return;
  }
  stop_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (!stop_) errorCode_ = GetLastError();
}

TNotifyThread::~TNotifyThread() {
  // Stopped and waited for before its handles go; a thread that frees
  // itself is past its run here.
  if (!Finished() && GetCurrentThreadId() != ThreadID()) {
    Stop();
    while (Suspended()) Resume();
    WaitFor();
  }
  if (notify_ != INVALID_HANDLE_VALUE) FindCloseChangeNotification(notify_);
  if (stop_) CloseHandle(stop_);
}

void TNotifyThread::Stop() {
  Terminate();
  if (stop_) SetEvent(stop_);
}

void TNotifyThread::Execute() {
  // Decided before the run ends, also when a handler's failure ends it,
  // since the switch is read right after.
  struct TEnd {
    TNotifyThread* t;
    ~TEnd() {
      if (t->state_.exchange(RunEnded) == RunAbandoned) t->FreeOnTerminate = true;
    }
  } end{this};
  while (!Terminated() && notify_ != INVALID_HANDLE_VALUE && stop_) {
    HANDLE handles[2] = {notify_, stop_};
    DWORD r = WaitForMultipleObjects(2, handles, FALSE, INFINITE);
    if (r == WAIT_OBJECT_0) {
      if (!Terminated()) DoChange();
      if (!FindNextChangeNotification(notify_)) {
        errorCode_ = GetLastError();
        break;
      }
    } else if (r == WAIT_OBJECT_0 + 1) {
      break;
    } else {
      errorCode_ = GetLastError();
      break;
    }
  }
}

void TNotifyThread::Abandon() {
  Stop();
  if (state_.exchange(RunAbandoned) == RunEnded) delete this;  // waits for the few steps left after its run
}

void TNotifyThread::DoTerminate() {
  if (notify_ != INVALID_HANDLE_VALUE) {
    FindCloseChangeNotification(notify_);
    notify_ = INVALID_HANDLE_VALUE;
  }
  TThread::DoTerminate();
}

void TNotifyThread::DoChange() {
  // The handler is set and cleared on the user-interface thread, so it is
  // read there too.
  Synchronize([this] {
    if (OnChange) OnChange(this);
  });
}

namespace FolderNotify {

TNotifyThread* CreateNotifyThread(const std::string& folder, bool subtree, TFileChangeFilters filter) {
  auto* thread = TThread::Make<TNotifyThread>(folder, subtree, filter);
  DWORD code = thread->ErrorCode();
  if (code != 0) {
    delete thread;
    RaiseOnWin32Error(code);
  }
  return thread;
}

}  // namespace FolderNotify

TFolderMonitor::TFolderMonitor(TComponent* owner) : TComponent(owner) {}

TFolderMonitor::~TFolderMonitor() {
  if (delayTimer_) delayTimer_->OnTimer = nullptr;
  StopMonitoring();
  delete delayTimer_;
}

void TFolderMonitor::SetActive(bool value) {
  if (ComponentState.Contains(csReading) || ComponentState.Contains(csLoading)) {
    if (value) activateAfterLoad_ = true;
    return;
  }
  if (value != GetActive()) SetMonitoring(value);
}

void TFolderMonitor::Loaded() {
  inherited::Loaded();
  if (!activateAfterLoad_) return;
  activateAfterLoad_ = false;
  try {
    SetActive(true);
  } catch (...) {
    if (ComponentState.Contains(csDesigning))
      Application->HandleException(this);
    else
      throw;
  }
}

void TFolderMonitor::SetMonitoring(bool value) {
  StopMonitoring();
  if (value && FolderExists(folderName_)) {
    thread_ = FolderNotify::CreateNotifyThread(folderName_, monitorSubtree_, filter_);
    thread_->OnChange = [this](TObject*) { Changed(); };
  }
}

void TFolderMonitor::StopMonitoring() {
  TNotifyThread* thread = thread_;
  if (!thread) return;
  thread_ = nullptr;
  // Cleared first: a stopped thread never calls back.
  thread->OnChange = nullptr;
  thread->Abandon();
}

void TFolderMonitor::SetFolderName(const std::string& value) {
  if (value == folderName_) return;
  folderName_ = value;
  if (GetActive()) SetMonitoring(true);
}

void TFolderMonitor::SetMonitorSubtree(bool value) {
  if (value == monitorSubtree_) return;
  monitorSubtree_ = value;
  if (GetActive()) SetMonitoring(true);
}

void TFolderMonitor::SetFilter(TFileChangeFilters value) {
  if (value == filter_) return;
  TFileChangeFilters old = filter_;
  bool wasActive = GetActive();
  filter_ = value;
  if (!wasActive) return;
  try {
    SetMonitoring(true);
  } catch (...) {
    filter_ = old;
    try {
      SetMonitoring(true);
    } catch (...) {
    }
    throw;
  }
}

std::uint32_t TFolderMonitor::GetDelayTime() const { return delayTimer_ ? delayTimer_->GetInterval() : delayTime_; }

void TFolderMonitor::SetDelayTime(std::uint32_t value) {
  delayTime_ = value;
  if (!delayTimer_) return;
  if (value < 1) {
    delete delayTimer_;
    delayTimer_ = nullptr;
  } else {
    delayTimer_->SetInterval(value);
  }
}

void TFolderMonitor::Changed() {
  if (delayTime_ > 0) {
    if (delayTimer_) return;  // part of the burst already waiting
    delayTimer_ = new TTimer(nullptr);
    delayTimer_->SetEnabled(false);
    delayTimer_->SetInterval(delayTime_);
    delayTimer_->OnTimer = [this](TObject*) { DelayTimerFired(); };
    delayTimer_->SetEnabled(true);
    return;
  }
  if (OnChange) OnChange(this);
}

void TFolderMonitor::DelayTimerFired() {
  delete delayTimer_;
  delayTimer_ = nullptr;
  if (OnChange) OnChange(this);
}

CLASSLIB_DESCRIBE(TFolderMonitor, c) {
  c.Property("Active", &TFolderMonitor::GetActive, &TFolderMonitor::SetActive).Default(false);
  c.Property("DelayTime", &TFolderMonitor::GetDelayTime, &TFolderMonitor::SetDelayTime).Default(0);
  c.Property("Filter", &TFolderMonitor::GetFilter, &TFolderMonitor::SetFilter)
      .Default(TFileChangeFilters{fnFileName, fnDirName, fnSize, fnLastWrite});
  c.Property("FolderName", &TFolderMonitor::GetFolderName, &TFolderMonitor::SetFolderName);
  c.Property("MonitorSubtree", &TFolderMonitor::GetMonitorSubtree, &TFolderMonitor::SetMonitorSubtree)
      .Default(true);
  c.Property("OnChange", &TFolderMonitor::OnChange);
}

}  // namespace dialora
