#include "ReminderRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace reminder {
namespace {

using Bytes = std::vector<unsigned char>;

struct TPatch {
  std::size_t Offset;
  std::string Hex;  // bytes as they stand in the file
};

std::string HexOf(const std::string& text) {
  static const char* digits = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : text) {
    hex += digits[c >> 4];
    hex += digits[c & 15];
  }
  return hex;
}

Bytes BytesFrom(std::initializer_list<TPatch> patches) {
  Bytes b(794, 0);
  for (const TPatch& p : patches)
    for (std::size_t i = 0; i < p.Hex.size() / 2; ++i)
      b[p.Offset + i] = static_cast<unsigned char>(std::stoi(p.Hex.substr(2 * i, 2), nullptr, 16));
  return b;
}

Bytes BytesOf(const TReminderRecord& rec) {
  Bytes b(sizeof rec);
  std::memcpy(b.data(), &rec, sizeof rec);
  return b;
}

TEST(ReminderRecord, ClearedRecordBytes) {
  // Zero up to offset 21, the tray flashes (277), the default sound plays (537).
  EXPECT_EQ(BytesOf(ClearedReminderRecord()), BytesFrom({{277, "01"}, {537, "01"}}));
}

TEST(ReminderRecord, FullRecordBytes) {
  TReminderRecord rec = ClearedReminderRecord();
  rec.Overdue = true;
  rec.TriggerTime = 36557.25;  // 1 February 2000, 06:00
  rec.SettingTime = 36526.5;   // 1 January 2000, 12:00
  rec.TriggerType = 21;
  rec.Text.Set("Dentist");
  rec.FlashTray = false;
  rec.AutoDismiss = true;
  rec.RunProgram = true;
  rec.NeedPassword = true;
  rec.Program.Set("notepad c:\\notes.txt");
  rec.PlayDefaultSound = false;
  rec.SoundFile.Set("C:\\Sounds\\bell.wav");

  EXPECT_EQ(BytesOf(rec), BytesFrom({
                              {0, "01"},
                              {1, "00000000a8d9e140"},
                              {9, "00000000d0d5e140"},
                              {17, "15000000"},
                              {21, "07" + HexOf("Dentist")},
                              {277, "00010101"},
                              {281, "14" + HexOf("notepad c:\\notes.txt")},
                              {537, "00"},
                              {538, "12" + HexOf("C:\\Sounds\\bell.wav")},
                          }));
}

TEST(ReminderRecord, CountedStringIgnoresBytesAfterLengthAndCutsAtCapacity) {
  TReminderRecord rec = ClearedReminderRecord();
  rec.Text.Set("abc");
  rec.Text.Chars[3] = 'x';  // junk after the length, as older files may hold
  EXPECT_EQ(rec.Text.Get(), "abc");

  TReminderRecord same = ClearedReminderRecord();
  same.Text.Set("abc");
  EXPECT_TRUE(SameReminder(rec, same));

  rec.Text.Set(std::string(300, 'y'));
  EXPECT_EQ(rec.Text.Length, 255);
  EXPECT_EQ(rec.Text.Get(), std::string(255, 'y'));

  // Any non-zero byte is true, so a damaged flag never makes an invalid bool.
  rec.Overdue.Value = 7;
  EXPECT_TRUE(rec.Overdue);
}

TEST(ReminderRecord, ImageIndexByKindAndOverdue) {
  struct Case {
    int Kind, Normal, Overdue;
  } cases[] = {
      {0, 0, 1},   {1, 2, 10},  {8, 9, 17},   {9, 18, 21},  {11, 20, 23}, {12, 24, 27},
      {14, 26, 29}, {15, 30, 36}, {20, 35, 41}, {21, 42, 43}, {22, -1, -1}, {-1, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Kind);
    EXPECT_EQ(ReminderImageIndex(c.Kind, false), c.Normal);
    EXPECT_EQ(ReminderImageIndex(c.Kind, true), c.Overdue);
  }
  // Every kind's two pictures: the overdue one is drawn on aqua, the other not.
  for (int kind = 0; kind <= 21; ++kind) {
    EXPECT_FALSE(IsOverdueImage(ReminderImageIndex(kind, false))) << kind;
    EXPECT_TRUE(IsOverdueImage(ReminderImageIndex(kind, true))) << kind;
  }
}

}  // namespace
}  // namespace reminder
