// Fakes for the reminder's host window and effects, record-file fixtures in
// a temporary folder, and a data part whose files can be made to fail.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ReminderMainData.h"
#include "ReminderProgram.h"

namespace reminder::testing {

// Puts the class library's clock at Time for its lifetime.
struct TFakeClock {
  TDateTime Time = 0;
  TFakeClock() { classlib::SetClock([this] { return Time; }); }
  ~TFakeClock() { classlib::SetClock(nullptr); }
  TFakeClock(const TFakeClock&) = delete;
  TFakeClock& operator=(const TFakeClock&) = delete;
};

struct TFakeSound : TSoundPlayer {
  std::vector<std::string> Played;  // "default" or the file name
  void PlayFile(const std::string& fileName) override { Played.push_back(fileName); }
  void PlayDefault() override { Played.push_back("default"); }
};

struct TFakeStarter : TProgramStarter {
  std::vector<TCommandParts> Started;
  void Start(const std::string& program, const std::string& parameters) override {
    Started.push_back({program, parameters});
  }
};

struct TFakeExit : TWindowsExit {
  struct TCall {
    TExitWinType Type;
    bool Unconditional;
  };
  std::vector<TCall> Calls;
  std::function<void()> OnExecute;
  // Windows refuses, as without the privilege.
  bool Refuses = false;
  bool Execute(TExitWinType type, bool unconditional) override {
    Calls.push_back({type, unconditional});
    if (OnExecute) OnExecute();
    return !Refuses;
  }
  std::string LastError() const override { return Refuses ? "Error: 1314" : std::string(); }
};

struct TFakeHost : TReminderHost {
  bool TimerEnabled = false;
  std::vector<std::string> Errors;
  std::vector<TReminderListRow> Rows;
  int ListFills = 0;
  int TrayUpdates = 0;
  bool Filled = false;
  int Animations = 0;
  int WaitingShown = 0;
  bool AutoPopUpOption = false;
  int ShowExecutes = 0;
  std::vector<int> Countdowns;
  std::vector<bool> CountdownsForced;
  int NoneWaiting = 0;
  int Terminates = 0;
  std::function<void()> OnCountdown;

  void SetAlarmTimerEnabled(bool enabled) override { TimerEnabled = enabled; }
  void ShowErrorMessage(const std::string& text) override { Errors.push_back(text); }
  void FillReminderList(const std::vector<TReminderListRow>& rows) override {
    Rows = rows;
    ++ListFills;
  }
  void UpdateTrayIcon() override { ++TrayUpdates; }
  bool TrayIconFilled() override { return Filled; }
  void StartTrayAnimation() override { ++Animations; }
  void ShowReminderWaiting() override { ++WaitingShown; }
  bool AutoPopUp() override { return AutoPopUpOption; }
  void ActionShowReminderExecute() override { ++ShowExecutes; }
  void ShowNoReminderWaiting() override { ++NoneWaiting; }
  void ShowShutdownCountdown(int kind, bool unconditional) override {
    Countdowns.push_back(kind);
    CountdownsForced.push_back(unconditional);
    if (OnCountdown) OnCountdown();
  }
  void TerminateProgram() override { ++Terminates; }
};

// A folder of its own under the system's temporary folder, removed at the end.
class TTempFolder {
 public:
  TTempFolder();
  ~TTempFolder();
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;
  // The path of a file in the folder, in the system's own spelling.
  std::string File(const std::string& name) const;

 private:
  std::filesystem::path Path;
};

std::string ReadBytes(const std::string& file);
void WriteBytes(const std::string& file, const std::string& bytes);
std::string RecordBytes(const std::vector<TReminderRecord>& records);
void WriteRecords(const std::string& file, const std::vector<TReminderRecord>& records,
                  const std::string& tail = std::string());
std::vector<TReminderRecord> ReadRecords(const std::string& file);
bool Exists(const std::string& file);

TReminderRecord MakeRecord(const std::string& text, TDateTime setting, TDateTime trigger,
                           std::int32_t kind = 0);

// The data part over real files in a temporary folder, with the fakes, and
// with reads of one record or writes to one file that can be made to fail.
class TTestMainData : public TReminderMainData {
 public:
  TTestMainData(TFakeHost& host, TFakeSound& sound, TFakeStarter& starter, TFakeExit& exit);
  std::string FailReadFile;
  std::int64_t FailReadRecord = -1;
  std::string FailWriteFile;
  std::int64_t FailWriteAfterBytes = 0;

 protected:
  std::unique_ptr<classlib::TStream> OpenRecordFile(const std::string& file,
                                                    TRecordFileMode mode) override;
  void CommitRecordFile(classlib::TStream& stream) override;
};

// Everything a test of the data part needs, named after base "remind".
struct TReminderFixture {
  TTempFolder Folder;
  TFakeHost Host;
  TFakeClock Clock;
  TFakeSound Sound;
  TFakeStarter Starter;
  TFakeExit Exit;
  TTestMainData Data{Host, Sound, Starter, Exit};
  TReminderFixture();
};

}  // namespace reminder::testing
