#include "ReminderFakes.h"

#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

#include "classlib/Classes.h"

namespace reminder::testing {

TTempFolder::TTempFolder() {
  static std::atomic<unsigned> serial{0};
  std::random_device random;
  std::string name = "reminder-test-" + std::to_string(random()) + "-" + std::to_string(++serial);
  Path = std::filesystem::temp_directory_path() / name;
  std::filesystem::create_directories(Path);
}

TTempFolder::~TTempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(Path, ignored);
}

std::string TTempFolder::File(const std::string& name) const { return (Path / name).string(); }

std::string ReadBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string RecordBytes(const std::vector<TReminderRecord>& records) {
  std::string bytes(records.size() * sizeof(TReminderRecord), '\0');
  if (!records.empty()) std::memcpy(bytes.data(), records.data(), bytes.size());
  return bytes;
}

void WriteRecords(const std::string& file, const std::vector<TReminderRecord>& records,
                  const std::string& tail) {
  WriteBytes(file, RecordBytes(records) + tail);
}

std::vector<TReminderRecord> ReadRecords(const std::string& file) {
  std::string bytes = ReadBytes(file);
  std::vector<TReminderRecord> records(bytes.size() / sizeof(TReminderRecord));
  if (!records.empty()) std::memcpy(records.data(), bytes.data(), records.size() * sizeof(TReminderRecord));
  return records;
}

bool Exists(const std::string& file) { return std::filesystem::exists(file); }

TReminderRecord MakeRecord(const std::string& text, TDateTime setting, TDateTime trigger,
                           std::int32_t kind) {
  TReminderRecord rec = ClearedReminderRecord();
  rec.Text.Set(text);
  rec.SettingTime = setting;
  rec.TriggerTime = trigger;
  rec.TriggerType = kind;
  return rec;
}

namespace {

// Passes everything to a real file stream, except a read that touches one
// record or writes beyond a number of bytes, which come out short.
class TFaultyStream : public classlib::TStream {
 public:
  TFaultyStream(std::unique_ptr<classlib::TStream> inner, std::int64_t failRecord,
                std::int64_t writeLimit)
      : Inner(std::move(inner)), FailRecord(failRecord), WriteLimit(writeLimit) {}

  int Read(void* buffer, int count) override {
    std::int64_t pos = Inner->Position();
    std::int64_t bad = FailRecord * static_cast<std::int64_t>(ReminderRecordSize);
    if (FailRecord >= 0 && pos < bad + static_cast<std::int64_t>(ReminderRecordSize) &&
        pos + count > bad) {
      int part = static_cast<int>(bad > pos ? bad - pos : 0);
      return part == 0 ? 0 : Inner->Read(buffer, part);
    }
    return Inner->Read(buffer, count);
  }
  int Write(const void* buffer, int count) override {
    if (WriteLimit >= 0) {
      std::int64_t room = WriteLimit - Written;
      if (room <= 0) return 0;
      if (count > room) count = static_cast<int>(room);
      Written += count;
    }
    return Inner->Write(buffer, count);
  }
  std::int64_t Seek(std::int64_t offset, classlib::TSeekOrigin origin) override {
    return Inner->Seek(offset, origin);
  }
  void SetSize(std::int64_t size) override { Inner->SetSize(size); }
  classlib::TStream& InnerStream() { return *Inner; }

 private:
  std::unique_ptr<classlib::TStream> Inner;
  std::int64_t FailRecord;
  std::int64_t WriteLimit;
  std::int64_t Written = 0;
};

}  // namespace

TTestMainData::TTestMainData(TFakeHost& host, TFakeSound& sound, TFakeStarter& starter,
                             TFakeExit& exit)
    : TReminderMainData(host, TReminderEffects{&sound, &starter, &exit}) {}

std::unique_ptr<classlib::TStream> TTestMainData::OpenRecordFile(const std::string& file,
                                                                 TRecordFileMode mode) {
  auto stream = TReminderMainData::OpenRecordFile(file, mode);
  bool failRead = !FailReadFile.empty() && file == FailReadFile;
  bool failWrite = !FailWriteFile.empty() && file == FailWriteFile;
  if (!failRead && !failWrite) return stream;
  return std::make_unique<TFaultyStream>(std::move(stream), failRead ? FailReadRecord : -1,
                                         failWrite ? FailWriteAfterBytes : -1);
}

void TTestMainData::CommitRecordFile(classlib::TStream& stream) {
  auto* faulty = dynamic_cast<TFaultyStream*>(&stream);
  TReminderMainData::CommitRecordFile(faulty ? faulty->InnerStream() : stream);
}

TReminderFixture::TReminderFixture() {
  Data.InitDataFileNames(Folder.File("Reminder.exe"), Folder.File("remind.ini"));
}

}  // namespace reminder::testing
