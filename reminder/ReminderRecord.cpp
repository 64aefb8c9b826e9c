#include "ReminderRecord.h"

#include <cstring>

namespace reminder {

void ClearReminderRecord(TReminderRecord& rec) {
  std::memset(&rec, 0, sizeof rec);
  rec.FlashTray = true;
  rec.PlayDefaultSound = true;
}

TReminderRecord ClearedReminderRecord() {
  TReminderRecord rec;
  ClearReminderRecord(rec);
  return rec;
}

TReminderRecord NormalizedRecord(const TReminderRecord& rec) {
  TReminderRecord n = rec;
  n.Text.Normalize();
  n.Program.Normalize();
  n.SoundFile.Normalize();
  return n;
}

bool SameReminder(const TReminderRecord& a, const TReminderRecord& b) {
  TReminderRecord na = NormalizedRecord(a), nb = NormalizedRecord(b);
  return std::memcmp(&na, &nb, sizeof na) == 0;
}

int ReminderImageIndex(std::int32_t kind, bool overdue) {
  if (kind == 0) return overdue ? 1 : 0;
  if (kind >= 1 && kind <= 8) return overdue ? kind + 9 : kind + 1;
  if (kind >= 9 && kind <= 11) return overdue ? kind + 12 : kind + 9;
  if (kind >= 12 && kind <= 14) return overdue ? kind + 15 : kind + 12;
  if (kind >= 15 && kind <= 20) return overdue ? kind + 21 : kind + 15;
  if (kind == 21) return overdue ? 43 : 42;
  return -1;
}

int ReminderImageIndex(const TReminderRecord& rec) {
  return ReminderImageIndex(rec.TriggerType, rec.Overdue);
}

bool IsOverdueImage(int i) {
  return i == 1 || (i >= 10 && i <= 17) || (i >= 21 && i <= 23) || (i >= 27 && i <= 29) ||
         (i >= 36 && i <= 41) || i == 43;
}

}  // namespace reminder
