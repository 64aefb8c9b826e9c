// The reminder's files and clock: what the main form keeps and does with the
// reminder data file and the triggered queue file, apart from its windows.
// The form implements TReminderHost for the parts that show something.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ReminderEffects.h"
#include "ReminderRecord.h"

namespace classlib {
class Exception;
class TStream;
}

namespace reminder {

// One row of the reminder list: "Date - Time", the text, the picture.
struct TReminderListRow {
  std::string Caption;
  std::string Text;
  int ImageIndex;
};

// What the data part asks of the main window.
class TReminderHost {
 public:
  virtual ~TReminderHost() = default;
  virtual void SetAlarmTimerEnabled(bool enabled) = 0;
  // A beep and an error box.
  virtual void ShowErrorMessage(const std::string& text) = 0;
  virtual void FillReminderList(const std::vector<TReminderListRow>& rows) = 0;
  virtual void UpdateTrayIcon() = 0;
  // Whether the tray icon shows the filled picture (a reminder today).
  virtual bool TrayIconFilled() = 0;
  virtual void StartTrayAnimation() = 0;
  // Makes "Show Reminder" visible and the default item of the tray menu.
  virtual void ShowReminderWaiting() = 0;
  // The option "Auto popup reminder window".
  virtual bool AutoPopUp() = 0;
  virtual void ActionShowReminderExecute() = 0;
  // No reminder waits any more: the blinking stops, "Show Reminder" goes and
  // the tray menu's default item is the usual one again.
  virtual void ShowNoReminderWaiting() = 0;
  // The countdown window: kind 0 shut down, 1 reboot, 2 log off; then
  // Windows is asked to exit, forced when `unconditional`.
  virtual void ShowShutdownCountdown(int kind, bool unconditional) = 0;
  // The application's terminate request.
  virtual void TerminateProgram() = 0;
};

// Open modes of OpenRecordFile. Replace writes a new file beside the old one
// that takes its place only at CommitRecordFile.
enum class TRecordFileMode { Read, ReadWrite, Create, Replace };

class TReminderMainData {
 public:
  TReminderMainData(TReminderHost& host, const TReminderEffects& effects);
  virtual ~TReminderMainData();

  // File names, derived once at start from the program's path and the first
  // command-line parameter.
  std::string OptionsFileName;
  std::string DataFileName;
  std::string QueueFileName;
  // The merge's temporary file of earlier versions, recovered when found.
  std::string TemporaryFileName;

  TDateTime NextAlarm = 0;
  int TodayCount = 0;
  bool ReminderWaiting = false;
  int QueueCount = 0;
  TReminderRecord CurrentRecord;
  bool DismissDelete = false;
  bool DismissEdit = false;
  bool AlarmTimerEnabled = false;

  void InitDataFileNames(const std::string& programPath, const std::string& firstParameter);

  // Record-file operations; each opens its file, works and closes it.
  // Appends after the last whole record, creating the file when missing.
  void AppendRecord(const std::string& file, const TReminderRecord& rec);
  // Takes record 0 out of the file (deleting a file left empty). Returns
  // false, with the file unchanged, when it is missing, empty or record 0
  // cannot be read (that is reported).
  bool TakeFirstRecord(const std::string& file, TReminderRecord& rec);
  // False, with the file unchanged, when the records after `index` cannot be
  // read (that is reported) or `index` is outside the file.
  bool DeleteRecordAt(const std::string& file, std::int64_t index);
  // Moves record `index` of `from` to the end of `to`, as `moved` (dropped
  // when null). The copy is written before the source loses the record and
  // taken back when the source cannot be cut, so that a failure leaves the
  // record in its source file, never in neither or both. Raises what the
  // file work raised.
  void MoveRecord(const std::string& from, std::int64_t index, const std::string& to,
                  const TReminderRecord* moved);
  bool ReadRecordAt(const std::string& file, std::int64_t index, TReminderRecord& rec);
  void WriteRecordAt(const std::string& file, std::int64_t index, const TReminderRecord& rec);
  // Whole records only: a trailing partial record is not counted.
  std::int64_t RecordCount(const std::string& file);

  // The passes over the data file. Each does nothing when the file is missing.
  // Folds the queue into the data file at start. Returns false when the
  // files were left as they were (a read failed or the replace did not
  // succeed); the queue file then must stay.
  bool MergeTriggeredQueue();
  void ResetReminderTimes();
  void MarkOverdueReminders();
  void SortReminderFile();
  void FillReminderList();
  std::vector<TReminderListRow> ReminderListRows();
  void ComputeNextAlarm();
  int CountTodayReminders();
  void RefreshReminders();
  // The file work of the start-up: merge, and with a data file the reset,
  // sort, list and next alarm; last a queue file left over by a successful
  // merge is deleted. Returns whether the data file exists. A file error is
  // reported, not raised.
  bool StartUpPasses();
  // At the end: the reminders still waiting go back to the data file, where
  // the next start finds them. Stops at a record that cannot be read, which
  // stays in the queue file for the next start's merge.
  void ReturnQueueToData();

  // The scheduler.
  void TimerAlarmTimer();
  void FireNextReminder();
  void RearmDismissedReminder();
  // "Remind again in": the first waiting reminder goes back to the data file
  // to fire `delay` from now; its setting time stays.
  void RemindAgain(TDateTime delay);
  // Before Windows is asked to exit: the fired exit reminder, when it still
  // waits in the queue, is re-armed or dropped, so that it cannot exit
  // Windows again from the queue after the next start.
  void SettleQueuedExitReminder();
  // "Edit" in the countdown: the fired reminder goes to the end of the data
  // file as it fired (out of the queue when it still waits there); a
  // repeating one that was re-armed at once is looked up where it is.
  // Gives its record number in the data file, -1 when it is nowhere.
  std::int64_t HandFiredReminderToEditor();
  // Asks Windows to exit and ends the program. A refusal is reported with
  // its reason and the program goes on; false then.
  bool RequestWindowsExit(TExitWinType type, bool unconditional);
  // The exit of Windows, through the backend the program was started with.
  TExitWin ExitWin;
  void PauseAlarmTimer();
  void ResumeAlarmTimer();

  void ShowErrorMessage(const std::string& text) { Host.ShowErrorMessage(text); }
  // The record's sound as a firing plays it (the editor's Test plays it too).
  void PlayReminderSound(const TReminderRecord& rec);
  TSoundPlayer& SoundPlayer() { return *Effects.Sound; }
  TProgramStarter& ProgramStarter() { return *Effects.Starter; }

 protected:
  // Tests replace this to make reads or writes fail.
  virtual std::unique_ptr<classlib::TStream> OpenRecordFile(const std::string& file,
                                                            TRecordFileMode mode);
  // Puts a file opened with Replace in place of the old one.
  virtual void CommitRecordFile(classlib::TStream& stream);

 private:
  TReminderHost& Host;
  TReminderEffects Effects;

  TDateTime Now();
  void ReportUnreadable(std::int64_t index);
  void ReportUnknownKind(std::int32_t kind);
  // Visits each whole record of the file, nullptr for one that cannot be read
  // (reported when asked); `visit` returns false to stop. False when a record
  // could not be read.
  bool ReadEach(const std::string& file, bool report,
                const std::function<bool(const TReminderRecord*, std::int64_t)>& visit);
  bool ReadAll(const std::string& file, std::vector<TReminderRecord>& records, bool report);
  void RewriteRecordFile(const std::string& file, const std::vector<TReminderRecord>& records);
  bool RecoverTemporaryLeftover();
  void UpdateRecords(const std::function<bool(TReminderRecord&, std::int64_t)>& change);
  // What a fired record that needs no answer becomes: re-armed, or nothing
  // (dropped) when it is once-only.
  std::optional<TReminderRecord> SettledRecord(TReminderRecord rec);
  // A record that could not be moved stays where it was; the user is told,
  // and the next try waits a minute.
  void ReportUnmovedRecord(const classlib::Exception& e);
  void QueueLeft();
  // The first waiting reminder; false when none can be read (reported).
  bool ReadQueueHead(TReminderRecord& rec);
  // Where the reminder that fired last waits in the queue; -1 when it does
  // not wait there any more.
  std::int64_t FindQueuedFiredRecord();
  // One waiting reminder left the queue other than through its window.
  void QueuedRecordLeft();
};

}  // namespace reminder
