#include "ReminderMainData.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

#include "ReminderProgram.h"
#include "ReminderRearm.h"
#include "classlib/Classes.h"
#include "classlib/IniFiles.h"
#include "classlib/SysUtils.h"

namespace reminder {

namespace {

constexpr double kMinute = 1.0 / (24.0 * 60.0);
constexpr std::int64_t kRecordSize = static_cast<std::int64_t>(ReminderRecordSize);

using classlib::TStream;

std::int64_t WholeRecords(TStream& s) { return s.Size() / kRecordSize; }

// The stream's calls take int counts: large blocks go in pieces.
constexpr std::int64_t kPiece = 1 << 20;

bool ReadBytes(TStream& s, void* buffer, std::int64_t count) {
  char* p = static_cast<char*>(buffer);
  while (count > 0) {
    int n = static_cast<int>(std::min(count, kPiece));
    if (s.Read(p, n) != n) return false;
    p += n;
    count -= n;
  }
  return true;
}

void WriteBytes(TStream& s, const void* buffer, std::int64_t count) {
  const char* p = static_cast<const char*>(buffer);
  while (count > 0) {
    int n = static_cast<int>(std::min(count, kPiece));
    s.WriteBuffer(p, n);
    p += n;
    count -= n;
  }
}

// Reads records [from, from + count) into `out`, every one cleared first;
// false when any could not be read whole.
bool ReadBlock(TStream& s, std::int64_t from, std::int64_t count, TReminderRecord* out) {
  for (std::int64_t i = 0; i < count; ++i) ClearReminderRecord(out[i]);
  try {
    s.SetPosition(from * kRecordSize);
    if (ReadBytes(s, out, count * kRecordSize)) return true;
  } catch (const classlib::Exception&) {
  }
  for (std::int64_t i = 0; i < count; ++i) ClearReminderRecord(out[i]);
  return false;
}

bool ReadAt(TStream& s, std::int64_t index, TReminderRecord& rec) {
  return ReadBlock(s, index, 1, &rec);
}

bool ReadBlock(TStream& s, std::int64_t from, std::int64_t count, std::vector<TReminderRecord>& out) {
  out.resize(static_cast<std::size_t>(count));
  return ReadBlock(s, from, count, out.data());
}

void WriteBlock(TStream& s, std::int64_t at, const TReminderRecord* records, std::int64_t count) {
  s.SetPosition(at * kRecordSize);
  WriteBytes(s, records, count * kRecordSize);
}

void WriteAt(TStream& s, std::int64_t index, const TReminderRecord& rec) {
  WriteBlock(s, index, &rec, 1);
}

void WriteBlock(TStream& s, std::int64_t at, const std::vector<TReminderRecord>& records) {
  WriteBlock(s, at, records.data(), static_cast<std::int64_t>(records.size()));
}

// The meaning of a record as a key: the bytes with the unused tails of its
// texts zeroed.
std::string RecordKey(const TReminderRecord& rec) {
  TReminderRecord n = NormalizedRecord(rec);
  return std::string(reinterpret_cast<const char*>(&n), sizeof n);
}

// Sorted by TriggerTime, equal times in file order; damaged records after
// all others, in file order, so that a damaged time can neither come first
// nor upset the order of the rest.
bool FiresBefore(const TReminderRecord& a, const TReminderRecord& b) {
  bool da = HasDamagedTime(a), db = HasDamagedTime(b);
  if (da || db) return !da && db;
  return a.TriggerTime < b.TriggerTime;
}

}  // namespace

TReminderMainData::TReminderMainData(TReminderHost& host, const TReminderEffects& effects)
    : ExitWin(effects.Exit), Host(host), Effects(effects) {
  ClearReminderRecord(CurrentRecord);
}

TReminderMainData::~TReminderMainData() = default;

std::unique_ptr<classlib::TStream> TReminderMainData::OpenRecordFile(const std::string& file,
                                                                     TRecordFileMode mode) {
  unsigned fm = classlib::fmOpenRead | classlib::fmShareDenyWrite;
  if (mode == TRecordFileMode::ReadWrite) fm = classlib::fmOpenReadWrite | classlib::fmShareExclusive;
  if (mode == TRecordFileMode::Create) fm = classlib::fmCreate;
  if (mode == TRecordFileMode::Replace) return std::make_unique<classlib::TSafeFileStream>(file);
  return std::make_unique<classlib::TFileStream>(file, fm);
}

TDateTime TReminderMainData::Now() { return classlib::Now(); }

void TReminderMainData::PauseAlarmTimer() {
  AlarmTimerEnabled = false;
  Host.SetAlarmTimerEnabled(false);
}

void TReminderMainData::ResumeAlarmTimer() {
  AlarmTimerEnabled = true;
  Host.SetAlarmTimerEnabled(true);
}

namespace {
// Pauses the alarm timer for the life of a file operation; the timer runs
// again even when the operation raises.
class TPausedAlarm {
 public:
  explicit TPausedAlarm(TReminderMainData& data) : Data(data) { Data.PauseAlarmTimer(); }
  ~TPausedAlarm() { Data.ResumeAlarmTimer(); }
  TPausedAlarm(const TPausedAlarm&) = delete;
  TPausedAlarm& operator=(const TPausedAlarm&) = delete;

 private:
  TReminderMainData& Data;
};
}  // namespace

void TReminderMainData::ReportUnreadable(std::int64_t index) {
  ShowErrorMessage("Cannot read data number " + classlib::IntToStr(index + 1));
}

// A kind outside 0 to 21 has no step: re-armed with its old setting time it
// would fire again every minute, so it is handled like kind 0.
void TReminderMainData::ReportUnknownKind(std::int32_t kind) {
  ShowErrorMessage("Unknown reminder type " + classlib::IntToStr(kind) +
                   "; the reminder is handled as a one-time reminder");
}

void TReminderMainData::InitDataFileNames(const std::string& programPath,
                                          const std::string& firstParameter) {
  if (firstParameter.empty()) {
    OptionsFileName = classlib::ChangeFileExt(programPath, ".ini");
  } else {
    std::string p = firstParameter;
    if (classlib::ExtractFilePath(p).empty())
      p = classlib::AnsiLowerCase(classlib::ExtractFilePath(programPath)) + p;
    OptionsFileName = classlib::ChangeFileExt(p, ".ini");
  }
  DataFileName = classlib::ChangeFileExt(OptionsFileName, ".dat");
  QueueFileName = classlib::ChangeFileExt(OptionsFileName, ".tri");
  TemporaryFileName = classlib::ChangeFileExt(OptionsFileName, ".tmp");
}

// ---- record-file operations ----

std::int64_t TReminderMainData::RecordCount(const std::string& file) {
  if (!classlib::FileExists(file)) return 0;
  return WholeRecords(*OpenRecordFile(file, TRecordFileMode::Read));
}

bool TReminderMainData::ReadRecordAt(const std::string& file, std::int64_t index,
                                     TReminderRecord& rec) {
  ClearReminderRecord(rec);
  if (!classlib::FileExists(file)) return false;
  auto s = OpenRecordFile(file, TRecordFileMode::Read);
  return index >= 0 && index < WholeRecords(*s) && ReadAt(*s, index, rec);
}

void TReminderMainData::WriteRecordAt(const std::string& file, std::int64_t index,
                                      const TReminderRecord& rec) {
  auto s = OpenRecordFile(file, TRecordFileMode::ReadWrite);
  WriteAt(*s, index, rec);
}

void TReminderMainData::AppendRecord(const std::string& file, const TReminderRecord& rec) {
  if (classlib::FileExists(file)) {
    auto s = OpenRecordFile(file, TRecordFileMode::ReadWrite);
    // After the last whole record: a partial tail left by a failed write
    // would otherwise shift every later record out of place.
    WriteAt(*s, WholeRecords(*s), rec);
  } else {
    auto s = OpenRecordFile(file, TRecordFileMode::Create);
    WriteAt(*s, 0, rec);
  }
}

bool TReminderMainData::TakeFirstRecord(const std::string& file, TReminderRecord& rec) {
  ClearReminderRecord(rec);
  if (!classlib::FileExists(file)) return false;
  std::int64_t left;
  {
    auto s = OpenRecordFile(file, TRecordFileMode::ReadWrite);
    std::int64_t count = WholeRecords(*s);
    if (count == 0) return false;
    if (!ReadAt(*s, 0, rec)) {
      ReportUnreadable(0);
      return false;
    }
    // The rest is read whole before anything is written, so that a failed
    // read leaves the file as it was.
    std::vector<TReminderRecord> rest;
    if (!ReadBlock(*s, 1, count - 1, rest)) {
      ReportUnreadable(1);
      ClearReminderRecord(rec);
      return false;
    }
    WriteBlock(*s, 0, rest);
    left = count - 1;
    s->SetSize(left * kRecordSize);
  }
  if (left == 0) classlib::DeleteFile(file);
  return true;
}

bool TReminderMainData::DeleteRecordAt(const std::string& file, std::int64_t index) {
  if (!classlib::FileExists(file)) return false;
  std::int64_t left;
  {
    auto s = OpenRecordFile(file, TRecordFileMode::ReadWrite);
    std::int64_t count = WholeRecords(*s);
    if (index < 0 || index >= count) return false;
    std::vector<TReminderRecord> rest;
    if (!ReadBlock(*s, index + 1, count - index - 1, rest)) {
      ReportUnreadable(index + 1);
      return false;
    }
    WriteBlock(*s, index, rest);
    left = count - 1;
    s->SetSize(left * kRecordSize);
  }
  if (left == 0) classlib::DeleteFile(file);
  return true;
}

void TReminderMainData::MoveRecord(const std::string& from, std::int64_t index, const std::string& to,
                                   const TReminderRecord* moved) {
  TPausedAlarm paused(*this);
  const bool targetExisted = classlib::FileExists(to);
  const std::int64_t before = targetExisted ? RecordCount(to) : 0;
  if (moved) AppendRecord(to, *moved);
  try {
    if (!DeleteRecordAt(from, index))
      throw classlib::EInOutError("The reminder could not be taken out of " + classlib::ExtractFileName(from));
  } catch (const classlib::Exception&) {
    if (moved) {
      try {
        if (!targetExisted) {
          classlib::DeleteFile(to);
        } else {
          auto s = OpenRecordFile(to, TRecordFileMode::ReadWrite);
          s->SetSize(before * kRecordSize);
        }
      } catch (const classlib::Exception&) {
        // The copy stays: twice is better than nowhere.
      }
    }
    throw;
  }
}

bool TReminderMainData::ReadEach(
    const std::string& file, bool report,
    const std::function<bool(const TReminderRecord*, std::int64_t)>& visit) {
  if (!classlib::FileExists(file)) return true;
  auto s = OpenRecordFile(file, TRecordFileMode::Read);
  std::int64_t count = WholeRecords(*s);
  bool readable = true;
  for (std::int64_t i = 0; i < count; ++i) {
    TReminderRecord rec;
    bool ok = ReadAt(*s, i, rec);
    if (!ok) {
      if (report) ReportUnreadable(i);
      readable = false;
    }
    if (!visit(ok ? &rec : nullptr, i)) break;
  }
  return readable;
}

bool TReminderMainData::ReadAll(const std::string& file, std::vector<TReminderRecord>& records,
                                bool report) {
  records.clear();
  return ReadEach(file, report, [&](const TReminderRecord* rec, std::int64_t) {
    records.push_back(rec ? *rec : ClearedReminderRecord());
    return true;
  });
}

void TReminderMainData::RewriteRecordFile(const std::string& file,
                                          const std::vector<TReminderRecord>& records) {
  auto s = OpenRecordFile(file, TRecordFileMode::Replace);
  WriteBlock(*s, 0, records);
  CommitRecordFile(*s);
}

void TReminderMainData::CommitRecordFile(classlib::TStream& stream) {
  static_cast<classlib::TSafeFileStream&>(stream).Commit();
}

// A ".tmp" file is what an interrupted merge of an earlier version left. It
// may hold the only copy of reminders (that merge deleted the queue and data
// files before renaming it), or be a partial copy of them. Its records that
// are not also in those files are appended to the data file; then it goes.
bool TReminderMainData::RecoverTemporaryLeftover() {
  if (!classlib::FileExists(TemporaryFileName)) return true;
  std::vector<TReminderRecord> leftover, queue, data;
  if (!ReadAll(TemporaryFileName, leftover, true) || !ReadAll(QueueFileName, queue, true) ||
      !ReadAll(DataFileName, data, true))
    return false;
  std::map<std::string, int> onFile;
  for (const auto* list : {&queue, &data})
    for (const TReminderRecord& rec : *list) ++onFile[RecordKey(rec)];
  std::vector<TReminderRecord> missing;
  for (const TReminderRecord& rec : leftover) {
    auto it = onFile.find(RecordKey(rec));
    if (it != onFile.end() && it->second > 0)
      --it->second;
    else
      missing.push_back(rec);
  }
  if (!missing.empty()) {
    if (classlib::FileExists(DataFileName)) {
      auto s = OpenRecordFile(DataFileName, TRecordFileMode::ReadWrite);
      WriteBlock(*s, WholeRecords(*s), missing);
    } else {
      auto s = OpenRecordFile(DataFileName, TRecordFileMode::Create);
      WriteBlock(*s, 0, missing);
    }
  }
  return classlib::DeleteFile(TemporaryFileName);
}

// ---- passes ----

bool TReminderMainData::MergeTriggeredQueue() {
  // The timer stays paused: the passes that follow the merge resume it.
  PauseAlarmTimer();
  if (!RecoverTemporaryLeftover()) return false;
  if (!classlib::FileExists(QueueFileName)) return true;

  // The new data file is written whole beside the old one and takes its
  // place in one step; only then is the queue file deleted. Whatever fails,
  // every reminder is still in the queue or the data file.
  std::int64_t copied = 0;
  {
    auto out = OpenRecordFile(DataFileName, TRecordFileMode::Replace);
    bool readable = true;
    for (const std::string* file : {&QueueFileName, &DataFileName}) {
      if (!classlib::FileExists(*file)) continue;
      auto in = OpenRecordFile(*file, TRecordFileMode::Read);
      std::int64_t count = WholeRecords(*in);
      for (std::int64_t i = 0; i < count; ++i) {
        TReminderRecord rec;
        if (!ReadAt(*in, i, rec)) {
          ReportUnreadable(i);
          readable = false;
          continue;
        }
        WriteAt(*out, copied++, rec);
      }
    }
    // Not committed, the new file is dropped and the old ones stay.
    if (!readable) return false;
    if (copied > 0) {
      try {
        CommitRecordFile(*out);
      } catch (const classlib::EStreamError&) {
        return false;
      }
    }
  }
  classlib::DeleteFile(QueueFileName);
  return true;
}

void TReminderMainData::UpdateRecords(
    const std::function<bool(TReminderRecord&, std::int64_t)>& change) {
  if (!classlib::FileExists(DataFileName)) return;
  TPausedAlarm paused(*this);
  auto s = OpenRecordFile(DataFileName, TRecordFileMode::ReadWrite);
  std::int64_t count = WholeRecords(*s);
  for (std::int64_t i = 0; i < count; ++i) {
    TReminderRecord rec;
    // A record that cannot be read is left as it is on disk: writing the
    // cleared buffer back would turn it into an empty reminder that fires.
    if (!ReadAt(*s, i, rec)) {
      ReportUnreadable(i);
      continue;
    }
    if (change(rec, i)) WriteAt(*s, i, rec);
  }
}

void TReminderMainData::ResetReminderTimes() {
  TDateTime now = Now();
  int k = 0;
  UpdateRecords([&](TReminderRecord& rec, std::int64_t i) {
    if (HasDamagedTime(rec)) {
      ShowErrorMessage("Data number " + classlib::IntToStr(i + 1) +
                       " has a damaged date and time; it is left as it is");
      return false;
    }
    if (!(rec.TriggerTime > 0)) return false;
    rec.TriggerTime = rec.SettingTime;
    rec.Overdue = false;
    if (now > rec.TriggerTime) {
      ++k;
      rec.Overdue = true;
      rec.TriggerTime = now + k * kMinute;
    }
    return true;
  });
}

void TReminderMainData::MarkOverdueReminders() {
  TDateTime now = Now();
  int k = 0;
  UpdateRecords([&](TReminderRecord& rec, std::int64_t) {
    if (HasDamagedTime(rec)) return false;
    bool changed = false;
    if (now > rec.SettingTime && !rec.Overdue) {
      rec.Overdue = true;
      changed = true;
    }
    if (now > rec.TriggerTime) {
      ++k;
      rec.TriggerTime = now + k * kMinute;
      changed = true;
    }
    return changed;
  });
}

void TReminderMainData::SortReminderFile() {
  if (!classlib::FileExists(DataFileName)) return;
  TPausedAlarm paused(*this);
  if (!RecoverTemporaryLeftover()) return;
  std::vector<TReminderRecord> records;
  // With a record that cannot be read the file is not rewritten at all.
  if (!ReadAll(DataFileName, records, true) || records.size() < 2) return;
  std::vector<std::size_t> order(records.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return FiresBefore(records[a], records[b]);
  });
  if (std::is_sorted(order.begin(), order.end())) return;
  std::vector<TReminderRecord> sorted;
  sorted.reserve(records.size());
  for (std::size_t i : order) sorted.push_back(records[i]);
  RewriteRecordFile(DataFileName, sorted);
}

std::vector<TReminderListRow> TReminderMainData::ReminderListRows() {
  std::vector<TReminderListRow> rows;
  for (const std::string* file : {&QueueFileName, &DataFileName}) {
    std::vector<TReminderRecord> records;
    // Unreadable records still get their row, so that row n stays record n.
    ReadAll(*file, records, true);
    for (const TReminderRecord& rec : records) {
      TReminderListRow row;
      if (IsValidReminderTime(rec.TriggerTime))
        row.Caption = classlib::DateToStr(rec.TriggerTime) + " - " +
                      classlib::TimeToStr(rec.TriggerTime);
      row.Text = rec.NeedPassword ? "*** Passworded ***" : rec.Text.Get();
      row.ImageIndex = ReminderImageIndex(rec);
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

void TReminderMainData::FillReminderList() {
  TPausedAlarm paused(*this);
  Host.FillReminderList(ReminderListRows());
}

void TReminderMainData::ComputeNextAlarm() {
  if (!classlib::FileExists(DataFileName)) return;
  TPausedAlarm paused(*this);
  TDateTime now = Now();
  ReadEach(DataFileName, true, [&](const TReminderRecord* rec, std::int64_t) {
    if (!rec || HasDamagedTime(*rec)) return true;
    TDateTime candidate = rec->TriggerTime;
    if (now > candidate) candidate = now + kMinute;
    if (!(candidate > now)) return true;
    NextAlarm = candidate;
    return false;
  });
}

int TReminderMainData::CountTodayReminders() {
  if (!classlib::FileExists(DataFileName)) return 0;
  TPausedAlarm paused(*this);
  TDateTime midnight = std::floor(Now() + 1);
  int today = 0;
  // The tick recounts every second while the icon is empty: a record that
  // cannot be read is skipped here without a message box each second.
  ReadEach(DataFileName, false, [&](const TReminderRecord* rec, std::int64_t) {
    if (rec && !HasDamagedTime(*rec) && rec->TriggerTime < midnight) ++today;
    return true;
  });
  return today;
}

void TReminderMainData::RefreshReminders() {
  MarkOverdueReminders();
  SortReminderFile();
  FillReminderList();
  ComputeNextAlarm();
}

bool TReminderMainData::StartUpPasses() {
  try {
    bool merged = MergeTriggeredQueue();
    bool haveData = classlib::FileExists(DataFileName);
    if (haveData) {
      ResetReminderTimes();
      SortReminderFile();
      FillReminderList();
      ComputeNextAlarm();
    }
    // Only a merge that put the queue in place may remove what is left of it.
    if (merged && classlib::FileExists(QueueFileName)) classlib::DeleteFile(QueueFileName);
    return haveData;
  } catch (const classlib::Exception& e) {
    // Reported here, so that the start-up goes on to its tray icon: without
    // it a program that could not read its files would run on unseen. The
    // files stay as they are; the next pass tries again.
    NextAlarm = Now() + kMinute;
    ResumeAlarmTimer();
    ShowErrorMessage("The reminder files could not be read: " + e.Message);
    return classlib::FileExists(DataFileName) || classlib::FileExists(QueueFileName);
  }
}

void TReminderMainData::ReturnQueueToData() {
  TPausedAlarm paused(*this);
  TReminderRecord rec;
  try {
    while (RecordCount(QueueFileName) > 0) {
      // A record that cannot be read stays in the queue file, where the next
      // start's merge finds it.
      if (!ReadRecordAt(QueueFileName, 0, rec)) {
        ReportUnreadable(0);
        return;
      }
      MoveRecord(QueueFileName, 0, DataFileName, &rec);
    }
  } catch (const classlib::Exception& e) {
    ShowErrorMessage("The waiting reminders could not all be put back among the others: " + e.Message +
                     "\rThey stay in " + QueueFileName + " for the next start.");
  }
}

// ---- scheduler ----

void TReminderMainData::TimerAlarmTimer() {
  if (Now() >= NextAlarm)
    FireNextReminder();
  else if (!ReminderWaiting && !Host.TrayIconFilled())
    Host.UpdateTrayIcon();
}

void TReminderMainData::PlayReminderSound(const TReminderRecord& rec) {
  if (rec.PlayDefaultSound) {
    // Read at each firing: the options pages write the file the moment an
    // option changes.
    classlib::TIniFile options(OptionsFileName);
    std::string ext = options.ReadBool("Sound", "UseExtSoundFile", false)
                          ? options.ReadString("Sound", "ExtSoundFileName", "")
                          : std::string();
    if (!ext.empty())
      Effects.Sound->PlayFile(ext);
    else
      Effects.Sound->PlayDefault();
  } else if (std::string file = rec.SoundFile.Get(); !file.empty()) {
    Effects.Sound->PlayFile(file);
  }
}

std::optional<TReminderRecord> TReminderMainData::SettledRecord(TReminderRecord rec) {
  switch (RearmRecord(rec, Now())) {
    case TRearmResult::Rearmed:
    case TRearmResult::Damaged:
      return rec;
    case TRearmResult::UnknownKind:
      ReportUnknownKind(rec.TriggerType);
      return std::nullopt;
    case TRearmResult::Once:
      break;
  }
  return std::nullopt;
}

void TReminderMainData::ReportUnmovedRecord(const classlib::Exception& e) {
  NextAlarm = Now() + kMinute;
  ShowErrorMessage("The reminder could not be moved: " + e.Message + "\rIt stays where it was.");
}

void TReminderMainData::FireNextReminder() {
  if (!classlib::FileExists(DataFileName)) return;
  TReminderRecord rec;
  // The record is moved first: a reminder that cannot leave the data file
  // would otherwise play, start its program and exit Windows once a minute.
  try {
    {
      TPausedAlarm paused(*this);
      // Damaged records sort last and are never fired: when one comes
      // first, nothing else is left to fire.
      if (!ReadRecordAt(DataFileName, 0, rec) || HasDamagedTime(rec)) return;
    }
    if (rec.AutoDismiss) {
      const std::optional<TReminderRecord> kept = SettledRecord(rec);
      MoveRecord(DataFileName, 0, DataFileName, kept ? &*kept : nullptr);
    } else {
      MoveRecord(DataFileName, 0, QueueFileName, &rec);
    }
  } catch (const classlib::Exception& e) {
    ReportUnmovedRecord(e);
    return;
  }
  CurrentRecord = rec;

  PlayReminderSound(rec);

  std::optional<TExitKeyword> exitKeyword;
  if (rec.RunProgram && rec.Program.Length > 0) {
    std::string program = rec.Program.Get();
    exitKeyword = FindExitKeyword(program);
    if (!exitKeyword) {
      TCommandParts parts = SplitCommandLine(program);
      Effects.Starter->Start(parts.Program, parts.Parameters);
    }
  }

  // Before the queueing, so the first half second shows the previous count.
  if (rec.FlashTray) Host.StartTrayAnimation();

  if (rec.AutoDismiss) {
    RefreshReminders();
    Host.UpdateTrayIcon();
  } else {
    ReminderWaiting = true;
    ++QueueCount;
    Host.ShowReminderWaiting();
    ComputeNextAlarm();
    if (Host.AutoPopUp()) Host.ActionShowReminderExecute();
  }

  if (exitKeyword) {
    // A forced exit acts at once only when it fires on time. Found overdue
    // (after a restart, a delay or a time when the program did not run) it
    // waits on the countdown, which the user can stop: a reminder to shut
    // down must not shut down a computer the moment it has started.
    const bool late = rec.Overdue || Now() - rec.SettingTime > kMinute;
    if (exitKeyword->Immediate && !late) {
      SettleQueuedExitReminder();
      RequestWindowsExit(exitKeyword->ExitType, true);
    } else {
      Host.ShowShutdownCountdown(exitKeyword->CountdownKind, exitKeyword->Immediate);
    }
  }
}

bool TReminderMainData::ReadQueueHead(TReminderRecord& rec) {
  if (!classlib::FileExists(QueueFileName)) return false;
  TPausedAlarm paused(*this);
  if (ReadRecordAt(QueueFileName, 0, rec)) return true;
  if (RecordCount(QueueFileName) > 0) ReportUnreadable(0);
  return false;
}

std::int64_t TReminderMainData::FindQueuedFiredRecord() {
  const std::string fired = RecordKey(CurrentRecord);
  std::int64_t found = -1;
  TPausedAlarm paused(*this);
  ReadEach(QueueFileName, false, [&](const TReminderRecord* rec, std::int64_t i) {
    if (rec && RecordKey(*rec) == fired) found = i;
    return found < 0;
  });
  return found;
}

void TReminderMainData::QueuedRecordLeft() {
  if (QueueCount > 0) --QueueCount;
  if (!classlib::FileExists(QueueFileName)) {
    ReminderWaiting = false;
    QueueCount = 0;
    Host.ShowNoReminderWaiting();
  }
}

void TReminderMainData::RearmDismissedReminder() {
  TReminderRecord rec;
  if (!ReadQueueHead(rec)) return;
  std::optional<TReminderRecord> kept;
  if (rec.TriggerType == 0) {
    // Once-only: kept unchanged only for the editor to open it.
    if (DismissEdit) kept = rec;
  } else if (!DismissDelete) {
    TReminderRecord rearmed = rec;
    switch (RearmRecord(rearmed, Now())) {
      case TRearmResult::UnknownKind:
        ReportUnknownKind(rec.TriggerType);
        if (DismissEdit) kept = rec;
        break;
      case TRearmResult::Damaged:
        ShowErrorMessage("The reminder has a damaged date and time; it is kept as it is");
        kept = rearmed;
        break;
      case TRearmResult::Rearmed:
      case TRearmResult::Once:
        kept = rearmed;
        break;
    }
  }
  MoveRecord(QueueFileName, 0, DataFileName, kept ? &*kept : nullptr);
  QueueLeft();
}

void TReminderMainData::RemindAgain(TDateTime delay) {
  TReminderRecord rec;
  if (!ReadQueueHead(rec)) return;
  rec.TriggerTime = Now() + delay;
  MoveRecord(QueueFileName, 0, DataFileName, &rec);
  QueueLeft();
}

// The queue's count follows the file: a record that left it no longer waits.
void TReminderMainData::QueueLeft() {
  if (!classlib::FileExists(QueueFileName)) {
    QueueCount = 0;
    ReminderWaiting = false;
  }
}

void TReminderMainData::SettleQueuedExitReminder() {
  const std::int64_t found = FindQueuedFiredRecord();
  if (found < 0) return;  // answered in its window already
  const std::optional<TReminderRecord> kept = SettledRecord(CurrentRecord);
  try {
    MoveRecord(QueueFileName, found, DataFileName, kept ? &*kept : nullptr);
  } catch (const classlib::Exception& e) {
    ShowErrorMessage("The reminder could not be moved: " + e.Message + "\rIt stays where it was.");
    return;
  }
  QueuedRecordLeft();
}

std::int64_t TReminderMainData::HandFiredReminderToEditor() {
  if (const std::int64_t queued = FindQueuedFiredRecord(); queued >= 0) {
    MoveRecord(QueueFileName, queued, DataFileName, &CurrentRecord);
    QueuedRecordLeft();
    return RecordCount(DataFileName) - 1;
  }
  if (CurrentRecord.TriggerType == 0) {
    TPausedAlarm paused(*this);
    AppendRecord(DataFileName, CurrentRecord);
    return RecordCount(DataFileName) - 1;
  }
  std::int64_t found = -1;
  ReadEach(DataFileName, false, [&](const TReminderRecord* rec, std::int64_t i) {
    if (rec && rec->TriggerType == CurrentRecord.TriggerType && rec->Text.Get() == CurrentRecord.Text.Get() &&
        rec->Program.Get() == CurrentRecord.Program.Get())
      found = i;
    return found < 0;
  });
  return found;
}

bool TReminderMainData::RequestWindowsExit(TExitWinType type, bool unconditional) {
  ExitWin.ExitWinType = type;
  ExitWin.Unconditional = unconditional;
  if (!ExitWin.Execute()) {
    ShowErrorMessage("Windows could not be shut down, restarted or logged off (" + ExitWin.LastError() +
                     ").\rOrvi Reminder keeps running.");
    return false;
  }
  Host.TerminateProgram();
  return true;
}

}  // namespace reminder
