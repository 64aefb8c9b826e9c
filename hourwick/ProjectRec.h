// The project record and the data file that holds one record per project.
//
// The file has no header: record i lies at byte i * 132, and a trailing
// partial record (left by a crash or another tool) is ignored. Every
// operation opens the file for itself and closes it again, mostly with
// exclusive sharing, because several instances may work on the same file.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "classlib/SysUtils.h"

namespace hourwick {

static_assert(std::endian::native == std::endian::little, "the data file is little-endian");

// Packing 4 gives exactly the stored layout: the gaps are the padding before
// each field, and no field moves to an 8-byte boundary.
#pragma pack(push, 4)
struct TProjectRec {
  // Counted string: length byte, then up to 20 ANSI characters.
  std::uint8_t Name[21];
  std::uint8_t Gap1[3];
  double Started;
  double LastUsed;
  std::uint32_t TotalMinutes;
  // Whole date of the Monday of the week that WeekMinutes counts.
  double WeekStart;
  std::uint16_t WeekMinutes;
  std::uint8_t Gap2[2];
  // Whole date of the first day of the month that MonthMinutes counts.
  double MonthStart;
  std::uint16_t MonthMinutes;
  std::uint8_t Gap3[2];
  // Whole date of DayMinutes[0]; DayMinutes[k] is the day k days before it.
  double CurrentDay;
  std::uint16_t DayMinutes[28];
};
#pragma pack(pop)

static_assert(sizeof(TProjectRec) == 132);
static_assert(offsetof(TProjectRec, Name) == 0);
static_assert(offsetof(TProjectRec, Gap1) == 21);
static_assert(offsetof(TProjectRec, Started) == 24);
static_assert(offsetof(TProjectRec, LastUsed) == 32);
static_assert(offsetof(TProjectRec, TotalMinutes) == 40);
static_assert(offsetof(TProjectRec, WeekStart) == 44);
static_assert(offsetof(TProjectRec, WeekMinutes) == 52);
static_assert(offsetof(TProjectRec, Gap2) == 54);
static_assert(offsetof(TProjectRec, MonthStart) == 56);
static_assert(offsetof(TProjectRec, MonthMinutes) == 64);
static_assert(offsetof(TProjectRec, Gap3) == 66);
static_assert(offsetof(TProjectRec, CurrentDay) == 68);
static_assert(offsetof(TProjectRec, DayMinutes) == 76);

constexpr int ProjectRecSize = sizeof(TProjectRec);
constexpr int ProjectNameLength = 20;
// Rename writes only the counted name, never the counters behind it.
constexpr int ProjectNameFieldSize = 21;

// The name as stored, at most 20 characters even when the length byte claims more.
std::string ProjectName(const TProjectRec& rec);
void SetProjectName(TProjectRec& rec, std::string_view name);

// A fresh record named `name`, created at `now`: counters 0, the week and
// month starting at `weekStart` and `monthStart`, the current day today.
TProjectRec NewProjectRec(std::string_view name, classlib::TDateTime now, classlib::TDateTime weekStart,
                          classlib::TDateTime monthStart);

// Where the open project moves after record `deletedIndex` was removed:
// -1 when it was the deleted one, one down when it lay behind it.
int IndexAfterDelete(int recordIndex, int deletedIndex);

class TProjectFile {
 public:
  explicit TProjectFile(std::string fileName) : FileName(std::move(fileName)) {}

  // The names of every whole record, in file order; none when the file is missing.
  std::vector<std::string> ReadNames() const;
  // Appends on the 132-byte grid, after the last whole record (creating the
  // file when missing), and answers the new record's index.
  int Append(const TProjectRec& rec) const;
  // Writes the 21 bytes of the counted name of record `index`.
  void WriteName(int index, std::string_view name) const;
  // Reads the whole record; a short read raises the stream read error.
  TProjectRec Read(int index) const;
  void Write(int index, const TProjectRec& rec) const;
  // Copies every whole record but `index` into "<file>$", then puts that
  // file in the data file's place in one step. Stream errors raise; false
  // when the final replace failed. Either way a failure leaves the data file
  // as it was and removes the temporary file.
  bool Remove(int index) const;

  std::string TempFileName() const { return FileName + "$"; }

  std::string FileName;
  // The one-step replace; tests put a failing one in.
  std::function<bool(const std::string& source, const std::string& target)> ReplaceFile;
};

}  // namespace hourwick
