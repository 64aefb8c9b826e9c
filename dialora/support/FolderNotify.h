// Watches a folder (optionally with its sub-folders) through the system's
// change notification on a worker thread and fires OnChange on the
// user-interface thread, at once or once per delay after the first change of
// a burst. Windows only.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include <classlib/ExtCtrls.h>
#include <classlib/Threads.h>

namespace dialora {

CLASSLIB_ENUM(TFileChangeFilter, fnFileName, fnDirName, fnAttributes, fnSize, fnLastWrite, fnLastAccess, fnCreation,
              fnSecurity)
using TFileChangeFilters = classlib::TSet<TFileChangeFilter>;

// The system's change-notification flags that a filter selects.
DWORD FileChangeFlags(TFileChangeFilters filter);

class TNotifyThread : public classlib::TThread {
 public:
  // Asks the system for the notification; starts running at once either
  // way. ErrorCode() tells a failed set-up.
  TNotifyThread(const std::string& folder, bool subtree, TFileChangeFilters filter);
  ~TNotifyThread() override;

  // Terminate flag and stop event: the wait ends at once.
  void Stop();
  DWORD ErrorCode() const { return errorCode_.load(); }
  bool Done() const { return state_.load() == RunEnded; }
  // Stops the thread and gives it up: it frees itself at its end, or is
  // freed here when it has ended already. Exactly one of the two sides
  // frees it, whichever comes second.
  void Abandon();
  // Set and cleared on the user-interface thread only.
  classlib::TNotifyEvent OnChange;

 protected:
  void Execute() override;
  void DoTerminate() override;
  virtual void DoChange();

 private:
  HANDLE notify_ = INVALID_HANDLE_VALUE;
  HANDLE stop_ = nullptr;
  std::atomic<DWORD> errorCode_{0};
  enum TRunState { RunGoing, RunEnded, RunAbandoned };
  std::atomic<int> state_{RunGoing};
};

namespace FolderNotify {
// A running thread for the folder, or the system's error raised.
TNotifyThread* CreateNotifyThread(const std::string& folder, bool subtree, TFileChangeFilters filter);
}  // namespace FolderNotify

class TFolderMonitor : public classlib::TComponent {
  CLASSLIB_CLASS(TFolderMonitor, classlib::TComponent)

 public:
  explicit TFolderMonitor(classlib::TComponent* owner);
  ~TFolderMonitor() override;

  bool GetActive() const { return thread_ != nullptr; }
  void SetActive(bool value);
  std::uint32_t GetDelayTime() const;
  void SetDelayTime(std::uint32_t value);
  TFileChangeFilters GetFilter() const { return filter_; }
  void SetFilter(TFileChangeFilters value);
  const std::string& GetFolderName() const { return folderName_; }
  void SetFolderName(const std::string& value);
  bool GetMonitorSubtree() const { return monitorSubtree_; }
  void SetMonitorSubtree(bool value);
  classlib::TNotifyEvent OnChange;

  // Whether a delayed notification waits.
  bool DelayPending() const { return delayTimer_ != nullptr; }

 protected:
  void Loaded() override;
  virtual void SetMonitoring(bool value);

 private:
  void StopMonitoring();
  void Changed();
  void DelayTimerFired();

  TNotifyThread* thread_ = nullptr;
  classlib::TTimer* delayTimer_ = nullptr;
  std::uint32_t delayTime_ = 0;
  TFileChangeFilters filter_{fnFileName, fnDirName, fnSize, fnLastWrite};
  std::string folderName_;
  bool monitorSubtree_ = true;
  bool activateAfterLoad_ = false;
};

}  // namespace dialora
