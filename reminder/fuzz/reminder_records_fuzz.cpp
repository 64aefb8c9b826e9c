// Feeds arbitrary bytes to the reminder as its queue and data files and runs
// the start-up passes, the list, the tick, a firing and a dismissal over them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "../tests/ReminderFakes.h"

using namespace reminder;
using namespace reminder::testing;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static TReminderFixture* fixture = new TReminderFixture();
  TReminderFixture& f = *fixture;
  f.Host = TFakeHost();
  f.Sound.Played.clear();
  f.Starter.Started.clear();
  f.Exit.Calls.clear();

  // The first byte splits the input: that many records go to the queue file.
  std::string input(reinterpret_cast<const char*>(bytes), size);
  std::size_t queueBytes = 0;
  if (!input.empty()) {
    queueBytes = static_cast<std::uint8_t>(input[0]) % 4 * ReminderRecordSize;
    input.erase(0, 1);
  }
  if (queueBytes > input.size()) queueBytes = input.size();
  std::filesystem::remove(f.Data.TemporaryFileName);
  std::filesystem::remove(f.Data.QueueFileName);
  if (queueBytes > 0) WriteBytes(f.Data.QueueFileName, input.substr(0, queueBytes));
  WriteBytes(f.Data.DataFileName, input.substr(queueBytes));

  f.Clock.Time = 45000.5;
  f.Data.NextAlarm = 0;
  f.Data.StartUpPasses();
  f.Data.CountTodayReminders();
  f.Data.TimerAlarmTimer();
  f.Data.DismissEdit = size % 2 == 0;
  f.Data.RearmDismissedReminder();
  f.Clock.Time += 400;
  f.Data.RefreshReminders();
  f.Data.FireNextReminder();
  f.Data.DeleteRecordAt(f.Data.DataFileName, static_cast<std::int64_t>(size % 3));
  f.Data.ReturnQueueToData();
  return 0;
}
