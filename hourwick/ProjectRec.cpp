#include "ProjectRec.h"

#include <algorithm>
#include <cstring>

#include "classlib/Classes.h"

namespace hourwick {

using namespace classlib;

std::string ProjectName(const TProjectRec& rec) {
  const int length = std::min<int>(rec.Name[0], ProjectNameLength);
  return std::string(reinterpret_cast<const char*>(rec.Name + 1), length);
}

void SetProjectName(TProjectRec& rec, std::string_view name) {
  const std::size_t length = std::min<std::size_t>(name.size(), ProjectNameLength);
  std::memset(rec.Name, 0, sizeof rec.Name);
  rec.Name[0] = static_cast<std::uint8_t>(length);
  std::memcpy(rec.Name + 1, name.data(), length);
}

TProjectRec NewProjectRec(std::string_view name, TDateTime now, TDateTime weekStart, TDateTime monthStart) {
  TProjectRec rec{};
  SetProjectName(rec, name);
  rec.Started = now;
  rec.LastUsed = now;
  rec.WeekStart = weekStart;
  rec.MonthStart = monthStart;
  rec.CurrentDay = static_cast<TDateTime>(Trunc(now));
  return rec;
}

int IndexAfterDelete(int recordIndex, int deletedIndex) {
  if (recordIndex == deletedIndex) return -1;
  return recordIndex > deletedIndex ? recordIndex - 1 : recordIndex;
}

namespace {

std::int64_t WholeRecords(TStream& stream) { return stream.GetSize() / ProjectRecSize; }

std::int64_t RecordOffset(int index) { return static_cast<std::int64_t>(index) * ProjectRecSize; }

}  // namespace

std::vector<std::string> TProjectFile::ReadNames() const {
  std::vector<std::string> names;
  if (!FileExists(FileName)) return names;
  TFileStream file(FileName, fmOpenRead | fmShareDenyNone);
  const std::int64_t count = WholeRecords(file);
  names.reserve(static_cast<std::size_t>(count));
  TProjectRec rec;
  for (std::int64_t i = 0; i < count; ++i) {
    file.ReadBuffer(&rec, ProjectRecSize);
    names.push_back(ProjectName(rec));
  }
  return names;
}

int TProjectFile::Append(const TProjectRec& rec) const {
  const bool exists = FileExists(FileName);
  TFileStream file(FileName, exists ? fmOpenReadWrite | fmShareExclusive : fmCreate);
  // Stray bytes of a partial record are overwritten, so the new record lies
  // where the list will find it.
  const std::int64_t count = WholeRecords(file);
  file.Seek(RecordOffset(static_cast<int>(count)), soBeginning);
  file.WriteBuffer(&rec, ProjectRecSize);
  return static_cast<int>(count);
}

void TProjectFile::WriteName(int index, std::string_view name) const {
  TProjectRec rec{};
  SetProjectName(rec, name);
  TFileStream file(FileName, fmOpenWrite | fmShareExclusive);
  file.Seek(RecordOffset(index), soBeginning);
  file.WriteBuffer(rec.Name, ProjectNameFieldSize);
}

TProjectRec TProjectFile::Read(int index) const {
  TProjectRec rec;
  TFileStream file(FileName, fmOpenRead | fmShareExclusive);
  file.Seek(RecordOffset(index), soBeginning);
  file.ReadBuffer(&rec, ProjectRecSize);
  return rec;
}

void TProjectFile::Write(int index, const TProjectRec& rec) const {
  TFileStream file(FileName, fmOpenWrite | fmShareExclusive);
  file.Seek(RecordOffset(index), soBeginning);
  file.WriteBuffer(&rec, ProjectRecSize);
}

bool TProjectFile::Remove(int index) const {
  const std::string temp = TempFileName();
  try {
    TFileStream source(FileName, fmOpenRead | fmShareExclusive);
    TFileStream target(temp, fmCreate);
    const std::int64_t count = WholeRecords(source);
    TProjectRec rec;
    for (std::int64_t i = 0; i < count; ++i) {
      source.ReadBuffer(&rec, ProjectRecSize);
      if (i != index) target.WriteBuffer(&rec, ProjectRecSize);
    }
    // On the disk before it takes the data file's place.
    if (!FileFlush(target.Handle())) throw EWriteError(SysErrorMessage(GetLastOSError()));
  } catch (...) {
    DeleteFile(temp);
    throw;
  }
  const bool replaced = ReplaceFile ? ReplaceFile(temp, FileName) : classlib::ReplaceFile(temp, FileName);
  if (!replaced) DeleteFile(temp);
  return replaced;
}

}  // namespace hourwick
