// The reminder record as it stands in the reminder data file and the
// triggered queue file: 794 bytes, packed, little-endian, no header.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

namespace reminder {

// A boolean stored as one byte. Files may hold any value; only 0 is false,
// so reading a damaged byte never produces an invalid bool.
struct TBoolByte {
  std::uint8_t Value;

  operator bool() const { return Value != 0; }
  TBoolByte& operator=(bool b) {
    Value = b ? 1 : 0;
    return *this;
  }
};

// A length byte followed by up to Capacity single-byte characters. The bytes
// after the length carry no meaning: they are ignored on reading and zeroed on
// writing, so that equal texts give equal records.
template <std::size_t Capacity>
struct TCountedString {
  static_assert(Capacity >= 1 && Capacity <= 255);
  std::uint8_t Length;
  char Chars[Capacity];

  std::string Get() const {
    std::size_t n = Length <= Capacity ? Length : Capacity;
    return std::string(Chars, n);
  }
  // Text longer than the capacity is cut, as the field cannot hold it.
  void Set(const std::string& text) {
    std::size_t n = text.size() <= Capacity ? text.size() : Capacity;
    Length = static_cast<std::uint8_t>(n);
    for (std::size_t i = 0; i < Capacity; ++i) Chars[i] = i < n ? text[i] : '\0';
  }
  // Zeroes the meaningless bytes after the text.
  void Normalize() { Set(Get()); }
};

#pragma pack(push, 1)
struct TReminderRecord {
  TBoolByte Overdue;
  double TriggerTime;
  double SettingTime;
  std::int32_t TriggerType;
  TCountedString<255> Text;
  TBoolByte FlashTray;
  TBoolByte AutoDismiss;
  TBoolByte RunProgram;
  TBoolByte NeedPassword;
  TCountedString<255> Program;
  TBoolByte PlayDefaultSound;
  TCountedString<255> SoundFile;
};
#pragma pack(pop)

static_assert(std::endian::native == std::endian::little,
              "the record files are little-endian and are read by copying bytes");
static_assert(sizeof(double) == 8);
static_assert(offsetof(TReminderRecord, Overdue) == 0);
static_assert(offsetof(TReminderRecord, TriggerTime) == 1);
static_assert(offsetof(TReminderRecord, SettingTime) == 9);
static_assert(offsetof(TReminderRecord, TriggerType) == 17);
static_assert(offsetof(TReminderRecord, Text) == 21);
static_assert(offsetof(TReminderRecord, FlashTray) == 277);
static_assert(offsetof(TReminderRecord, AutoDismiss) == 278);
static_assert(offsetof(TReminderRecord, RunProgram) == 279);
static_assert(offsetof(TReminderRecord, NeedPassword) == 280);
static_assert(offsetof(TReminderRecord, Program) == 281);
static_assert(offsetof(TReminderRecord, PlayDefaultSound) == 537);
static_assert(offsetof(TReminderRecord, SoundFile) == 538);
static_assert(sizeof(TReminderRecord) == 794);

constexpr std::size_t ReminderRecordSize = sizeof(TReminderRecord);

// The state every read starts from: zero times and kind, the tray flashes and
// the default sound plays.
void ClearReminderRecord(TReminderRecord& rec);
TReminderRecord ClearedReminderRecord();

// The record with the meaningless bytes after each text zeroed: two records
// that mean the same compare equal in this form.
TReminderRecord NormalizedRecord(const TReminderRecord& rec);
bool SameReminder(const TReminderRecord& a, const TReminderRecord& b);

// The picture of the 44 reminder images for a kind and overdue flag; -1 for a
// kind outside 0 to 21.
int ReminderImageIndex(std::int32_t triggerType, bool overdue);
int ReminderImageIndex(const TReminderRecord& rec);
// Whether a picture of ReminderImageIndex is one of the overdue ones.
bool IsOverdueImage(int imageIndex);

}  // namespace reminder
