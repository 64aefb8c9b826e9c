#include "ReminderMainData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ReminderFakes.h"
#include "ReminderRearm.h"
#include "classlib/SysUtils.h"

namespace reminder {
namespace {

using namespace reminder::testing;

TDateTime DT(int y, int m, int d, int h = 0, int n = 0) {
  return classlib::EncodeDate(y, m, d) + classlib::EncodeTime(h, n, 0, 0);
}

constexpr double kMinute = 1.0 / 1440;
const TDateTime kNow = DT(2024, 3, 15, 12, 0);

// Record fields are unaligned: their values are copied before comparing.
#define EXPECT_SAME_TIME(actual, expected) EXPECT_NEAR(double{actual}, double{expected}, 1e-7)

std::vector<std::string> Texts(const std::vector<TReminderRecord>& records) {
  std::vector<std::string> texts;
  for (const TReminderRecord& r : records) texts.push_back(r.Text.Get());
  return texts;
}

using Strings = std::vector<std::string>;

class ReminderFiles : public ::testing::Test, public TReminderFixture {
 protected:
  ReminderFiles() { Clock.Time = kNow; }
  std::vector<TReminderRecord> DataRecords() { return ReadRecords(Data.DataFileName); }
  std::vector<TReminderRecord> QueueRecords() { return ReadRecords(Data.QueueFileName); }
};

TEST(ReminderFileNames, FromTheBaseName) {
  struct Case {
    const char* Parameter;
    const char* Options;
    const char* DataFile;
  } cases[] = {
      {"", "C:\\Apps\\Reminder.ini", "C:\\Apps\\Reminder.dat"},
      {"work", "c:\\apps\\work.ini", "c:\\apps\\work.dat"},
      {"work.x", "c:\\apps\\work.ini", "c:\\apps\\work.dat"},
      {"D:\\Data\\work.ini", "D:\\Data\\work.ini", "D:\\Data\\work.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Parameter);
    TFakeHost host;
    TFakeSound sound;
    TFakeStarter starter;
    TFakeExit exit;
    TTestMainData data(host, sound, starter, exit);
    data.InitDataFileNames("C:\\Apps\\Reminder.exe", c.Parameter);
    EXPECT_EQ(data.OptionsFileName, c.Options);
    EXPECT_EQ(data.DataFileName, c.DataFile);
    EXPECT_EQ(data.QueueFileName, classlib::ChangeFileExt(c.Options, ".tri"));
    EXPECT_EQ(data.TemporaryFileName, classlib::ChangeFileExt(c.Options, ".tmp"));
  }
}

// ---- record-file operations ----

TEST_F(ReminderFiles, AppendTakeAndDeleteKeepWholeRecords) {
  Data.AppendRecord(Data.DataFileName, MakeRecord("a", kNow, kNow));
  Data.AppendRecord(Data.DataFileName, MakeRecord("b", kNow, kNow));
  Data.AppendRecord(Data.DataFileName, MakeRecord("c", kNow, kNow));
  EXPECT_EQ(ReadBytes(Data.DataFileName).size(), 3 * 794u);

  Data.DeleteRecordAt(Data.DataFileName, 1);
  EXPECT_EQ(Texts(DataRecords()), (Strings{"a", "c"}));
  Data.DeleteRecordAt(Data.DataFileName, 5);  // no such record: nothing goes
  EXPECT_EQ(Texts(DataRecords()), (Strings{"a", "c"}));

  TReminderRecord rec;
  ASSERT_TRUE(Data.TakeFirstRecord(Data.DataFileName, rec));
  EXPECT_EQ(rec.Text.Get(), "a");
  ASSERT_TRUE(Data.TakeFirstRecord(Data.DataFileName, rec));
  EXPECT_EQ(rec.Text.Get(), "c");
  EXPECT_FALSE(Exists(Data.DataFileName));  // left empty: deleted
  EXPECT_FALSE(Data.TakeFirstRecord(Data.DataFileName, rec));
}

TEST_F(ReminderFiles, TrailingPartialRecordIsNotCounted) {
  WriteRecords(Data.DataFileName, {MakeRecord("a", kNow, kNow), MakeRecord("b", kNow, kNow)},
               std::string(100, 'x'));
  EXPECT_EQ(Data.RecordCount(Data.DataFileName), 2);
  TReminderRecord rec;
  EXPECT_FALSE(Data.ReadRecordAt(Data.DataFileName, 2, rec));
  EXPECT_TRUE(SameReminder(rec, ClearedReminderRecord()));
  ASSERT_TRUE(Data.ReadRecordAt(Data.DataFileName, 1, rec));
  EXPECT_EQ(rec.Text.Get(), "b");
  // The passes leave the partial tail where it is.
  Data.MarkOverdueReminders();
  EXPECT_EQ(ReadBytes(Data.DataFileName).size(), 2 * 794u + 100);
}

TEST_F(ReminderFiles, WrittenRecordMatchesTheFixtureBytes) {
  TReminderRecord rec = MakeRecord("Dentist", 36526.5, 36557.25, 21);
  Data.AppendRecord(Data.QueueFileName, rec);
  EXPECT_EQ(ReadBytes(Data.QueueFileName), RecordBytes({rec}));
}

// A record that cannot be read is reported and not taken: going on with the
// cleared buffer would fire an empty reminder.
TEST_F(ReminderFiles, UnreadableFirstRecordIsNotTaken) {
  WriteRecords(Data.DataFileName, {MakeRecord("a", kNow, kNow), MakeRecord("b", kNow, kNow)});
  std::string before = ReadBytes(Data.DataFileName);
  Data.FailReadFile = Data.DataFileName;
  Data.FailReadRecord = 0;
  TReminderRecord rec;
  EXPECT_FALSE(Data.TakeFirstRecord(Data.DataFileName, rec));
  EXPECT_EQ(Host.Errors, (Strings{"Cannot read data number 1"}));
  EXPECT_EQ(ReadBytes(Data.DataFileName), before);

  Data.FailReadRecord = 1;  // the rest is read before anything moves
  EXPECT_FALSE(Data.TakeFirstRecord(Data.DataFileName, rec));
  EXPECT_EQ(ReadBytes(Data.DataFileName), before);
}

// ---- merge at start ----

TEST_F(ReminderFiles, MergePutsTheQueueFirst) {
  WriteRecords(Data.QueueFileName, {MakeRecord("q1", kNow, kNow), MakeRecord("q2", kNow, kNow)});
  WriteRecords(Data.DataFileName, {MakeRecord("d1", kNow, kNow), MakeRecord("d2", kNow, kNow),
                                   MakeRecord("d3", kNow, kNow)});
  EXPECT_TRUE(Data.MergeTriggeredQueue());
  EXPECT_EQ(Texts(DataRecords()), (Strings{"q1", "q2", "d1", "d2", "d3"}));
  EXPECT_FALSE(Exists(Data.QueueFileName));
  EXPECT_FALSE(Exists(Data.TemporaryFileName));
  EXPECT_FALSE(Data.AlarmTimerEnabled);  // the following passes resume it
}

TEST_F(ReminderFiles, MergeWithoutQueueChangesNothing) {
  WriteRecords(Data.DataFileName, {MakeRecord("d1", kNow, kNow)});
  std::string before = ReadBytes(Data.DataFileName);
  EXPECT_TRUE(Data.MergeTriggeredQueue());
  EXPECT_EQ(ReadBytes(Data.DataFileName), before);
}

// A merge that deletes the queue file right after copying it loses the
// queue's reminders when writing fails while the data file is copied.
TEST_F(ReminderFiles, MergeFailingWhileWritingLosesNothing) {
  auto queue = std::vector<TReminderRecord>{MakeRecord("q1", kNow, kNow), MakeRecord("q2", kNow, kNow)};
  auto data = std::vector<TReminderRecord>{MakeRecord("d1", kNow, kNow), MakeRecord("d2", kNow, kNow)};
  WriteRecords(Data.QueueFileName, queue);
  WriteRecords(Data.DataFileName, data);
  Data.FailWriteFile = Data.DataFileName;
  Data.FailWriteAfterBytes = 3 * 794;  // the disk fills during the data file
  EXPECT_THROW(Data.MergeTriggeredQueue(), classlib::Exception);
  EXPECT_EQ(ReadBytes(Data.QueueFileName), RecordBytes(queue));
  EXPECT_EQ(ReadBytes(Data.DataFileName), RecordBytes(data));

  // The next start merges cleanly and leaves nothing behind.
  Data.FailWriteFile.clear();
  EXPECT_TRUE(Data.StartUpPasses());
  EXPECT_EQ(Texts(DataRecords()), (Strings{"q1", "q2", "d1", "d2"}));
  EXPECT_FALSE(Exists(Data.QueueFileName));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(std::filesystem::path(Data.DataFileName).parent_path()),
                          std::filesystem::directory_iterator()),
            1);
}

// A record that cannot be read is reported; skipping it and deleting its file
// would lose it. Here the files stay as they are.
TEST_F(ReminderFiles, MergeWithUnreadableRecordKeepsTheFiles) {
  WriteRecords(Data.QueueFileName, {MakeRecord("q1", kNow, kNow)});
  Data.FailReadFile = Data.QueueFileName;
  Data.FailReadRecord = 0;
  EXPECT_FALSE(Data.StartUpPasses());
  EXPECT_EQ(Host.Errors, (Strings{"Cannot read data number 1"}));
  EXPECT_FALSE(Exists(Data.TemporaryFileName));
  EXPECT_FALSE(Exists(Data.DataFileName));
  EXPECT_EQ(Texts(QueueRecords()), (Strings{"q1"}));
}

// An earlier merge that failed to rename left the only copy of the
// reminders in the temporary file; emptying it for a new merge loses them.
TEST_F(ReminderFiles, LeftoverTemporaryFileIsRecovered) {
  WriteRecords(Data.TemporaryFileName, {MakeRecord("old1", kNow + 1, kNow + 1),
                                        MakeRecord("old2", kNow + 2, kNow + 2)});
  WriteRecords(Data.QueueFileName, {MakeRecord("q1", kNow + 3, kNow + 3)});
  EXPECT_TRUE(Data.StartUpPasses());
  EXPECT_EQ(Texts(DataRecords()), (Strings{"old1", "old2", "q1"}));
  EXPECT_FALSE(Exists(Data.TemporaryFileName));
  EXPECT_FALSE(Exists(Data.QueueFileName));
}

TEST_F(ReminderFiles, LeftoverCopiesOfFilesOnDiskAreNotDoubled) {
  TReminderRecord d1 = MakeRecord("d1", kNow + 1, kNow + 1), q1 = MakeRecord("q1", kNow + 2, kNow + 2);
  TReminderRecord lost = MakeRecord("lost", kNow + 3, kNow + 3);
  WriteRecords(Data.DataFileName, {d1, d1});  // a copied reminder: both stay
  WriteRecords(Data.QueueFileName, {q1});
  WriteRecords(Data.TemporaryFileName, {q1, d1, lost});
  EXPECT_TRUE(Data.StartUpPasses());
  EXPECT_EQ(Texts(DataRecords()), (Strings{"d1", "d1", "q1", "lost"}));
}

TEST_F(ReminderFiles, WaitingRemindersGoBackToTheDataFileAtTheEnd) {
  WriteRecords(Data.QueueFileName, {MakeRecord("q1", kNow, kNow), MakeRecord("q2", kNow, kNow)});
  WriteRecords(Data.DataFileName, {MakeRecord("d1", kNow, kNow)});
  Data.ReturnQueueToData();
  EXPECT_EQ(Texts(DataRecords()), (Strings{"d1", "q1", "q2"}));
  EXPECT_FALSE(Exists(Data.QueueFileName));

  // A record that cannot be taken ends the loop instead of spinning on it.
  WriteRecords(Data.QueueFileName, {MakeRecord("q3", kNow, kNow)});
  Data.FailReadFile = Data.QueueFileName;
  Data.FailReadRecord = 0;
  Data.ReturnQueueToData();
  EXPECT_TRUE(Exists(Data.QueueFileName));
  EXPECT_EQ(Texts(DataRecords()).size(), 3u);
}

// ---- reset, overdue marking, sort, next alarm, count ----

TEST_F(ReminderFiles, StartUpMakesMissedRemindersOverdueOneMinuteApart) {
  TDateTime yesterday = kNow - 1, tomorrow = kNow + 1;
  WriteRecords(Data.DataFileName,
               {MakeRecord("future", tomorrow, tomorrow), MakeRecord("m1", yesterday, yesterday),
                MakeRecord("m2", yesterday + 0.1, yesterday + 0.1),
                MakeRecord("m3", yesterday + 0.2, yesterday + 0.2)});
  EXPECT_TRUE(Data.StartUpPasses());
  auto records = DataRecords();
  ASSERT_EQ(Texts(records), (Strings{"m1", "m2", "m3", "future"}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(records[i].Overdue);
    EXPECT_SAME_TIME(records[i].TriggerTime, kNow + (i + 1) * kMinute);
  }
  EXPECT_FALSE(records[3].Overdue);
  EXPECT_SAME_TIME(Data.NextAlarm, kNow + kMinute);
  EXPECT_TRUE(Data.AlarmTimerEnabled);
  EXPECT_EQ(Host.Rows.size(), 4u);
}

TEST_F(ReminderFiles, ResetForgetsDelaysAndLeavesUnsetTimes) {
  std::vector<TReminderRecord> records;
  TReminderRecord delayed = MakeRecord("delayed", kNow - 0.5, kNow + 0.1);  // delayed to later
  TReminderRecord unset = MakeRecord("unset", kNow - 2, 0);
  records.push_back(delayed);
  records.push_back(unset);
  for (int i = 0; i < 70; ++i) records.push_back(MakeRecord("late", kNow - 3, kNow - 3));
  WriteRecords(Data.DataFileName, records);
  Data.ResetReminderTimes();
  auto after = DataRecords();
  EXPECT_SAME_TIME(after[0].TriggerTime, kNow + kMinute);  // fires at now + 1 minute
  EXPECT_TRUE(after[0].Overdue);
  EXPECT_TRUE(SameReminder(after[1], unset));
  EXPECT_SAME_TIME(after[71].TriggerTime, kNow + 71 * kMinute);  // the seventieth late one
}

// Writing the cleared buffer back over a record that could not be read
// would make it fire as an empty reminder.
TEST_F(ReminderFiles, PassesNeverWriteOverAnUnreadableRecord) {
  WriteRecords(Data.DataFileName, {MakeRecord("a", kNow - 1, kNow - 1),
                                   MakeRecord("b", kNow - 1, kNow - 1), MakeRecord("c", kNow + 1, kNow + 1)});
  std::string before = ReadBytes(Data.DataFileName);
  Data.FailReadFile = Data.DataFileName;
  Data.FailReadRecord = 1;
  Data.ResetReminderTimes();
  Data.MarkOverdueReminders();
  Data.SortReminderFile();
  EXPECT_EQ(ReadBytes(Data.DataFileName).substr(794, 794), before.substr(794, 794));
  EXPECT_EQ(Host.Errors.front(), "Cannot read data number 2");
  EXPECT_TRUE(DataRecords()[0].Overdue);  // the readable ones were handled
}

TEST_F(ReminderFiles, MarkOverdueStaggersPastTriggerTimes) {
  WriteRecords(Data.DataFileName, {MakeRecord("set past", kNow - 1, kNow + 0.5),
                                   MakeRecord("due past", kNow - 1, kNow - 0.5),
                                   MakeRecord("due past 2", kNow - 1, kNow - 0.4),
                                   MakeRecord("future", kNow + 1, kNow + 1)});
  Data.MarkOverdueReminders();
  auto r = DataRecords();
  EXPECT_TRUE(r[0].Overdue);
  EXPECT_SAME_TIME(r[0].TriggerTime, kNow + 0.5);
  EXPECT_SAME_TIME(r[1].TriggerTime, kNow + kMinute);
  EXPECT_SAME_TIME(r[2].TriggerTime, kNow + 2 * kMinute);
  EXPECT_FALSE(r[3].Overdue);
}

TEST_F(ReminderFiles, SortIsStableAndPutsDamagedTimesLast) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  WriteRecords(Data.DataFileName,
               {MakeRecord("five", kNow + 5, kNow + 5), MakeRecord("damaged", nan, nan),
                MakeRecord("three", kNow + 3, kNow + 3), MakeRecord("five again", kNow + 5, kNow + 5),
                MakeRecord("far", kNow + 1, -1e300), MakeRecord("one", kNow + 1, kNow + 1)});
  Data.SortReminderFile();
  EXPECT_EQ(Texts(DataRecords()),
            (Strings{"one", "three", "five", "five again", "damaged", "far"}));
  EXPECT_FALSE(Exists(Data.TemporaryFileName));
  Data.ComputeNextAlarm();
  EXPECT_SAME_TIME(Data.NextAlarm, kNow + 1);
}

TEST_F(ReminderFiles, DamagedTimesAreReportedAtStartAndNeverFire) {
  WriteRecords(Data.DataFileName, {MakeRecord("damaged", kNow - 1, std::numeric_limits<double>::infinity(), 1)});
  Data.StartUpPasses();
  EXPECT_EQ(Host.Errors, (Strings{"Data number 1 has a damaged date and time; it is left as it is"}));
  Data.NextAlarm = kNow - 1;  // an alarm left from a reminder deleted since
  Data.TimerAlarmTimer();
  EXPECT_TRUE(Sound.Played.empty());
  EXPECT_EQ(Data.RecordCount(Data.DataFileName), 1);
}

TEST_F(ReminderFiles, NextAlarmAndTodayCount) {
  Data.NextAlarm = 42;
  Data.ComputeNextAlarm();  // no data file: unchanged
  EXPECT_EQ(Data.NextAlarm, 42);
  EXPECT_EQ(Data.CountTodayReminders(), 0);

  TDateTime midnight = std::floor(kNow) + 1;
  WriteRecords(Data.DataFileName,
               {MakeRecord("past", kNow - 10 * kMinute, kNow - 10 * kMinute),
                MakeRecord("tonight", kNow, midnight - kMinute), MakeRecord("tomorrow", midnight, midnight)});
  Data.ComputeNextAlarm();
  EXPECT_SAME_TIME(Data.NextAlarm, kNow + kMinute);
  EXPECT_EQ(Data.CountTodayReminders(), 2);
}

TEST_F(ReminderFiles, ListShowsTheQueueFirstAndHidesPasswordedTexts) {
  TReminderRecord secret = MakeRecord("secret", kNow, kNow + 1, 9);
  secret.NeedPassword = true;
  secret.Overdue = true;
  WriteRecords(Data.QueueFileName, {MakeRecord("queued", kNow, kNow)});
  WriteRecords(Data.DataFileName, {secret});
  Data.FillReminderList();
  ASSERT_EQ(Host.Rows.size(), 2u);
  EXPECT_EQ(Host.Rows[0].Text, "queued");
  EXPECT_EQ(Host.Rows[0].ImageIndex, 0);
  EXPECT_EQ(Host.Rows[1].Text, "*** Passworded ***");
  EXPECT_EQ(Host.Rows[1].ImageIndex, 21);
  EXPECT_EQ(Host.Rows[1].Caption,
            classlib::DateToStr(kNow + 1) + " - " + classlib::TimeToStr(kNow + 1));
}

// ---- firing ----

class ReminderFiring : public ReminderFiles {
 protected:
  void Due(TReminderRecord rec) {
    WriteRecords(Data.DataFileName, {rec, MakeRecord("later", kNow + 1, kNow + 1)});
    Data.NextAlarm = kNow;
  }
};

TEST_F(ReminderFiring, QueuedReminderPlaysStartsAndWaits) {
  TReminderRecord rec = MakeRecord("call", kNow, kNow, 0);
  rec.RunProgram = true;
  rec.Program.Set("notepad c:\\notes.txt");
  Due(rec);
  Host.AutoPopUpOption = true;
  Data.TimerAlarmTimer();

  EXPECT_EQ(Sound.Played, (Strings{"default"}));
  ASSERT_EQ(Starter.Started.size(), 1u);
  EXPECT_EQ(Starter.Started[0].Program, "notepad");
  EXPECT_EQ(Starter.Started[0].Parameters, "c:\\notes.txt");
  EXPECT_EQ(Host.Animations, 1);
  EXPECT_EQ(Texts(QueueRecords()), (Strings{"call"}));
  EXPECT_EQ(Texts(DataRecords()), (Strings{"later"}));
  EXPECT_TRUE(Data.ReminderWaiting);
  EXPECT_EQ(Data.QueueCount, 1);
  EXPECT_EQ(Host.WaitingShown, 1);
  EXPECT_EQ(Host.ShowExecutes, 1);
  EXPECT_SAME_TIME(Data.NextAlarm, kNow + 1);
  EXPECT_EQ(Data.CurrentRecord.Text.Get(), "call");
  EXPECT_TRUE(Data.AlarmTimerEnabled);
}

TEST_F(ReminderFiring, SoundChoices) {
  struct Case {
    bool PlayDefault;
    const char* SoundFile;
    bool UseExt;
    const char* ExtName;
    Strings Played;
  } cases[] = {
      {true, "", false, "ext.wav", {"default"}},
      {true, "", true, "ext.wav", {"ext.wav"}},
      {true, "", true, "", {"default"}},
      {false, "own.wav", true, "ext.wav", {"own.wav"}},
      {false, "", true, "ext.wav", {}},
  };
  for (const Case& c : cases) {
    TReminderRecord rec = MakeRecord("s", kNow, kNow);
    rec.PlayDefaultSound = c.PlayDefault;
    rec.SoundFile.Set(c.SoundFile);
    rec.AutoDismiss = true;
    Due(rec);
    WriteBytes(Data.OptionsFileName, std::string("[Option]\r\nAutoPopUp=0\r\n[Sound]\r\nUseExtSoundFile=") +
                                         (c.UseExt ? "1" : "0") + "\r\nExtSoundFileName=\"" +
                                         c.ExtName + "\"\r\n");
    Sound.Played.clear();
    Data.FireNextReminder();
    EXPECT_EQ(Sound.Played, c.Played);
  }
}

TEST_F(ReminderFiring, LowerCaseKeywordIsAProgram) {
  TReminderRecord rec = MakeRecord("x", kNow, kNow);
  rec.RunProgram = true;
  rec.AutoDismiss = true;
  rec.Program.Set("shutdown");
  Due(rec);
  Data.FireNextReminder();
  ASSERT_EQ(Starter.Started.size(), 1u);
  EXPECT_EQ(Starter.Started[0].Program, "shutdown");
  EXPECT_TRUE(Exit.Calls.empty());
}

TEST_F(ReminderFiring, AutomaticDismissalRearmsOrDrops) {
  TReminderRecord daily = MakeRecord("daily", kNow - kMinute, kNow - kMinute, 9);
  daily.AutoDismiss = true;
  Due(daily);
  Data.FireNextReminder();
  EXPECT_FALSE(Exists(Data.QueueFileName));
  auto r = DataRecords();
  ASSERT_EQ(Texts(r), (Strings{"daily", "later"}));
  EXPECT_SAME_TIME(r[0].SettingTime, kNow - kMinute + 1);
  EXPECT_SAME_TIME(r[0].TriggerTime, kNow - kMinute + 1);
  EXPECT_FALSE(r[0].Overdue);
  EXPECT_GE(Host.TrayUpdates, 1);
  EXPECT_GE(Host.ListFills, 1);
  EXPECT_FALSE(Data.ReminderWaiting);

  TReminderRecord once = MakeRecord("once", kNow, kNow, 0);
  once.AutoDismiss = true;
  Due(once);
  Data.FireNextReminder();
  EXPECT_EQ(Texts(DataRecords()), (Strings{"later"}));
}

// Appended with its old setting time, a kind outside 0 to 21 would fire
// again every minute for ever.
TEST_F(ReminderFiring, UnknownKindFiresOnceAfterOneReport) {
  TReminderRecord odd = MakeRecord("odd", kNow, kNow, 30);
  odd.AutoDismiss = true;
  Due(odd);
  Data.FireNextReminder();
  EXPECT_EQ(Texts(DataRecords()), (Strings{"later"}));
  ASSERT_EQ(Host.Errors.size(), 1u);
  EXPECT_NE(Host.Errors[0].find("30"), std::string::npos);

  Host.Errors.clear();
  WriteRecords(Data.QueueFileName, {MakeRecord("odd queued", kNow, kNow, -4)});
  Data.RearmDismissedReminder();
  EXPECT_EQ(Texts(DataRecords()), (Strings{"later"}));
  EXPECT_EQ(Host.Errors.size(), 1u);
}

// Queued before Windows is asked to exit, an exit reminder comes back from
// the queue at the next start, is overdue and exits Windows again, after
// every restart.
TEST_F(ReminderFiring, ImmediateExitSettlesTheReminderFirst) {
  TReminderRecord rec = MakeRecord("power off", kNow, kNow, 0);
  rec.RunProgram = true;
  rec.Program.Set("FORCESHUTDOWN");
  Due(rec);
  Strings dataAtExit;
  bool queueAtExit = true;
  Exit.OnExecute = [&] {
    dataAtExit = Texts(DataRecords());
    queueAtExit = Exists(Data.QueueFileName);
  };
  Data.FireNextReminder();
  ASSERT_EQ(Exit.Calls.size(), 1u);
  EXPECT_EQ(Exit.Calls[0].Type, TExitWinType::ewPowerOff);
  EXPECT_TRUE(Exit.Calls[0].Unconditional);
  EXPECT_EQ(Host.Terminates, 1);
  EXPECT_EQ(dataAtExit, (Strings{"later"}));
  EXPECT_FALSE(queueAtExit);
  EXPECT_TRUE(Starter.Started.empty());
  EXPECT_FALSE(Data.ReminderWaiting);
}

// A plain exit reminder waits in the queue like any other while its countdown
// runs; only when Windows is to be asked is it re-armed or dropped.
TEST_F(ReminderFiring, CountdownExitRearmsARepeatingReminderBeforeTheExit) {
  TReminderRecord rec = MakeRecord("weekly reboot", kNow, kNow, 12);
  rec.RunProgram = true;
  rec.Program.Set("REBOOT");
  Due(rec);
  Clock.Time = kNow + 1.0 / 86400;  // the tick comes a moment after the time
  Strings queueAtCountdown;
  Host.OnCountdown = [&] { queueAtCountdown = Texts(QueueRecords()); };
  Data.FireNextReminder();
  EXPECT_EQ(Host.Countdowns, (std::vector<int>{1}));
  EXPECT_EQ(Host.CountdownsForced, (std::vector<bool>{false}));
  EXPECT_TRUE(Exit.Calls.empty());  // the countdown window asks, later
  EXPECT_EQ(Host.Terminates, 0);
  EXPECT_EQ(queueAtCountdown, (Strings{"weekly reboot"}));
  EXPECT_TRUE(Data.ReminderWaiting);

  Data.SettleQueuedExitReminder();
  auto r = DataRecords();
  ASSERT_EQ(Texts(r), (Strings{"later", "weekly reboot"}));
  EXPECT_SAME_TIME(r[1].SettingTime, kNow + 7);
  EXPECT_FALSE(Exists(Data.QueueFileName));
  EXPECT_FALSE(Data.ReminderWaiting);
  EXPECT_EQ(Host.NoneWaiting, 1);
  EXPECT_TRUE(Data.RequestWindowsExit(TExitWinType::ewReboot, false));
  EXPECT_EQ(Host.Terminates, 1);

  // After the restart the re-armed reminder is not due again.
  TFakeHost host;
  TTestMainData next(host, Sound, Starter, Exit);
  next.InitDataFileNames(Folder.File("Reminder.exe"), Folder.File("remind.ini"));
  Clock.Time = kNow + 0.01;
  next.StartUpPasses();
  Clock.Time += 2 * kMinute;
  next.TimerAlarmTimer();
  EXPECT_TRUE(host.Countdowns.empty());
}

// Found overdue (after a restart or a delay), even a forced exit goes
// through the countdown, which the user can stop.
TEST_F(ReminderFiring, AnOverdueForcedExitWaitsOnTheCountdown) {
  struct Case {
    const char* What;
    bool Overdue;
    TDateTime Setting;
  } cases[] = {
      {"marked overdue at start", true, kNow - 1},
      {"delayed past its time", false, kNow - 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Host.Countdowns.clear();
    Host.CountdownsForced.clear();
    std::filesystem::remove(Data.QueueFileName);
    TReminderRecord rec = MakeRecord("log off", c.Setting, kNow, 0);
    rec.Overdue = c.Overdue;
    rec.RunProgram = true;
    rec.Program.Set("FORCELOGOFF");
    Due(rec);
    Data.FireNextReminder();
    EXPECT_TRUE(Exit.Calls.empty());
    EXPECT_EQ(Host.Countdowns, (std::vector<int>{2}));
    EXPECT_EQ(Host.CountdownsForced, (std::vector<bool>{true}));
    EXPECT_EQ(Host.Terminates, 0);
  }
}

TEST_F(ReminderFiring, ARefusedExitIsReportedAndTheProgramGoesOn) {
  TReminderRecord rec = MakeRecord("power off", kNow, kNow, 0);
  rec.RunProgram = true;
  rec.Program.Set("FORCESHUTDOWN");
  Due(rec);
  Exit.Refuses = true;
  Data.FireNextReminder();
  ASSERT_EQ(Exit.Calls.size(), 1u);
  EXPECT_EQ(Host.Terminates, 0);
  ASSERT_EQ(Host.Errors.size(), 1u);
  EXPECT_NE(Host.Errors[0].find("Error: 1314"), std::string::npos);
  EXPECT_EQ(Data.ExitWin.LastError(), "Error: 1314");
  // Settled before the request all the same: it does not come back.
  EXPECT_EQ(Texts(DataRecords()), (Strings{"later"}));
  EXPECT_FALSE(Exists(Data.QueueFileName));
}

TEST_F(ReminderFiring, NothingFiresWithoutADataFile) {
  Data.NextAlarm = kNow - 1;
  Data.TimerAlarmTimer();
  EXPECT_TRUE(Sound.Played.empty());
  Data.NextAlarm = kNow + 1;
  Data.TimerAlarmTimer();  // not due, icon empty: recount
  EXPECT_EQ(Host.TrayUpdates, 1);
  Host.Filled = true;
  Data.TimerAlarmTimer();
  EXPECT_EQ(Host.TrayUpdates, 1);
}

TEST_F(ReminderFiring, UnreadableDueRecordDoesNotFireEmpty) {
  Due(MakeRecord("due", kNow, kNow));
  Data.FailReadFile = Data.DataFileName;
  Data.FailReadRecord = 0;
  Data.FireNextReminder();
  EXPECT_TRUE(Sound.Played.empty());
  EXPECT_FALSE(Exists(Data.QueueFileName));
  Data.FailReadFile.clear();
  EXPECT_EQ(Texts(DataRecords()), (Strings{"due", "later"}));
}

// ---- dismissal ----

TEST_F(ReminderFiles, RemindAgainMovesTheFirstWaitingReminderOnByTheDelay) {
  WriteRecords(Data.QueueFileName, {MakeRecord("first", kNow - 0.1, kNow - 0.1, 3),
                                    MakeRecord("second", kNow - 0.05, kNow - 0.05)});
  Data.ReminderWaiting = true;
  Data.QueueCount = 1;
  Data.RemindAgain(2.0 / 24);
  auto r = DataRecords();
  ASSERT_EQ(Texts(r), (Strings{"first"}));
  EXPECT_SAME_TIME(r[0].TriggerTime, kNow + 2.0 / 24);
  EXPECT_SAME_TIME(r[0].SettingTime, kNow - 0.1);
  EXPECT_EQ(Texts(QueueRecords()), (Strings{"second"}));
  EXPECT_TRUE(Data.ReminderWaiting);
  Data.RemindAgain(5 * kMinute);
  EXPECT_FALSE(Exists(Data.QueueFileName));
  EXPECT_FALSE(Data.ReminderWaiting);
  EXPECT_EQ(Data.QueueCount, 0);
}

// A record on its way between the files is in exactly one of them whatever
// write fails: in the queue at the end of the session, at firing, at
// dismissal.
TEST_F(ReminderFiles, ARecordThatCannotMoveStaysInItsSourceFile) {
  const TReminderRecord waiting = MakeRecord("waiting", kNow - 0.1, kNow - 0.1, 9);
  const TReminderRecord other = MakeRecord("other", kNow + 1, kNow + 1);
  struct Case {
    const char* What;
    bool FailTarget;
  } cases[] = {{"the copy cannot be written", true}, {"the source cannot be cut", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Two waiting: cutting the first rewrites the second.
    WriteRecords(Data.QueueFileName, {waiting, waiting});
    WriteRecords(Data.DataFileName, {other});
    const std::string queueBefore = ReadBytes(Data.QueueFileName), dataBefore = ReadBytes(Data.DataFileName);
    Data.FailWriteFile = c.FailTarget ? Data.DataFileName : Data.QueueFileName;
    Data.FailWriteAfterBytes = 0;
    Host.Errors.clear();
    Data.ReturnQueueToData();
    EXPECT_EQ(Host.Errors.size(), 1u);
    EXPECT_THROW(Data.RearmDismissedReminder(), classlib::Exception);
    Data.FailWriteFile.clear();
    EXPECT_EQ(ReadBytes(Data.QueueFileName), queueBefore);
    EXPECT_EQ(ReadBytes(Data.DataFileName), dataBefore);
  }
  Data.FailWriteFile = Data.QueueFileName;
  Data.NextAlarm = kNow;
  Host.Errors.clear();
  WriteRecords(Data.DataFileName, {MakeRecord("due", kNow, kNow)});
  Data.TimerAlarmTimer();
  EXPECT_EQ(Host.Errors.size(), 1u);
  EXPECT_TRUE(Sound.Played.empty());
  EXPECT_EQ(Texts(DataRecords()), (Strings{"due"}));
  EXPECT_SAME_TIME(Data.NextAlarm, kNow + kMinute);  // not again at the next second
}

TEST_F(ReminderFiles, DismissedRemindersRearmOrDrop) {
  struct Case {
    const char* What;
    int Kind;
    bool Edit, Delete;
    bool Kept;
    TDateTime Setting;
  } cases[] = {
      {"once", 0, false, false, false, 0},
      {"once to the editor, unchanged", 0, true, false, true, kNow - 0.5},
      {"repeating deleted", 2, false, true, false, 0},
      {"every 2 hours, 7 hours late", 2, false, false, true, kNow - 7.0 / 24 + 8.0 / 24},
      {"repeating to the editor, re-armed", 9, true, false, true, kNow - 0.5 + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    std::filesystem::remove(Data.DataFileName);
    WriteRecords(Data.QueueFileName, {MakeRecord("r", kNow - (c.Kind == 2 ? 7.0 / 24 : 0.5),
                                                 kNow - 0.1, c.Kind)});
    Data.DismissEdit = c.Edit;
    Data.DismissDelete = c.Delete;
    Data.RearmDismissedReminder();
    EXPECT_FALSE(Exists(Data.QueueFileName));
    auto r = DataRecords();
    ASSERT_EQ(r.size(), c.Kept ? 1u : 0u);
    if (c.Kept) {
      EXPECT_SAME_TIME(r[0].SettingTime, c.Setting);
      if (c.Kind == 0) {
        EXPECT_SAME_TIME(r[0].TriggerTime, kNow - 0.1);
      } else {
        EXPECT_SAME_TIME(r[0].TriggerTime, c.Setting);
        EXPECT_FALSE(r[0].Overdue);
      }
    }
  }
}

// With the setting time a huge negative number, a loop that adds an hour at
// a time would never end: the hour is lost in rounding.
TEST_F(ReminderFiles, DamagedDismissedReminderIsKeptUnchanged) {
  TReminderRecord damaged = MakeRecord("damaged", -1e300, kNow - 0.1, 1);
  WriteRecords(Data.QueueFileName, {damaged});
  Data.RearmDismissedReminder();
  auto r = DataRecords();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_TRUE(SameReminder(r[0], damaged));
  EXPECT_EQ(Host.Errors.size(), 1u);
}

}  // namespace
}  // namespace reminder
