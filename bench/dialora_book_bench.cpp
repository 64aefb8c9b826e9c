// Load and save times of address books of 1,000, 10,000 and 100,000 entries
// with every field filled, beside the floors: reading the file's bytes and
// splitting them into lines, and writing the same bytes to a new file. The
// load is timed as its parse and the freeing of the book apart.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include <classlib/SysUtils.h>

#include "BenchTiming.h"
#include "ab_entry.h"

namespace {

using namespace dialora;
using Clock = std::chrono::steady_clock;

TEntry* FilledEntry(int n) {
  auto* e = new TEntry;
  const std::string tag = std::to_string(n);
  for (int f = 0; f < TextFieldCount; ++f) e->Text[f] = FieldNames[f] + " of entry " + tag;
  e->Memo.Add("First memo line of entry " + tag);
  e->Memo.Add("Second memo line, somewhat longer, to look like a real note " + tag);
  for (int i = 0; i < CustomFieldCount; ++i) e->Custom[i] = "Custom value " + std::to_string(i) + " " + tag;
  e->CategoryID = n % 16;
  e->HasBirthday = true;
  e->Birthday = classlib::EncodeDate(1950 + n % 50, 1 + n % 12, 1 + n % 28);
  e->HasAnniversary = true;
  e->Anniversary = classlib::EncodeDate(1990 + n % 30, 1 + n % 12, 1 + n % 28);
  e->LinkedFile = "C:\\Documents\\card" + tag + ".txt";
  if (n % 100 == 0) e->QuickFields.Include(fiHomePhone);
  e->LinkName = "Link " + tag;
  e->DisplayBy = std::uint8_t(n % 3);
  e->Checked = n % 2;
  return e;
}

using bench::Seconds;

// The floor: the file's bytes into memory and cut into lines, nothing more.
std::size_t ReadAndSplit(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::string bytes(std::size_t(std::filesystem::file_size(name)), '\0');
  in.read(bytes.data(), std::streamsize(bytes.size()));
  std::vector<std::string_view> lines;
  lines.reserve(bytes.size() / 16);
  const char* at = bytes.data();
  const char* const end = at + bytes.size();
  while (at < end) {
    const char* brk = static_cast<const char*>(std::memchr(at, '\n', std::size_t(end - at)));
    if (!brk) brk = end;
    lines.emplace_back(at, std::size_t(brk - at - (brk > at && brk[-1] == '\r')));
    at = brk + 1;
  }
  return lines.size();
}

// The other floor: the book's bytes, already in memory, into a new file.
void WriteBytes(const std::string& bytes, const std::string& name) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  out.flush();
}

std::string ReadBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::string bytes(std::size_t(std::filesystem::file_size(name)), '\0');
  in.read(bytes.data(), std::streamsize(bytes.size()));
  return bytes;
}

}  // namespace

int main() {
  // A folder of its own per run: two runs at once must not share files.
  const auto folder = std::filesystem::temp_directory_path() /
                      ("dialora_bench_" + std::to_string(getpid()) + "_" +
                       std::to_string(Clock::now().time_since_epoch().count()));
  std::filesystem::create_directories(folder);
  std::printf("%9s %-10s %10s %14s %10s\n", "entries", "run", "seconds", "entries/s", "MB/s");
  for (int count : {1000, 10000, 100000}) {
    const std::string name = (folder / ("book" + std::to_string(count) + ".dlr")).string();
    TEntryList book;
    for (int i = 0; i < count; ++i) book.AddEntry(FilledEntry(i));
    const int repeats = 5;
    const double save = Seconds([&] { book.SaveToFile(name); }, repeats);
    const double mb = double(std::filesystem::file_size(name)) / (1024.0 * 1024.0);
    int loaded = 0;
    double parse = 1e30, release = 1e30;
    for (int i = 0; i < repeats; ++i) {
      auto* read = new TEntryList;
      const auto start = Clock::now();
      read->LoadFromFile(name);
      const auto parsed = Clock::now();
      loaded = read->Count();
      delete read;
      const auto freed = Clock::now();
      parse = std::min(parse, std::chrono::duration<double>(parsed - start).count());
      release = std::min(release, std::chrono::duration<double>(freed - parsed).count());
    }
    std::size_t lines = 0;
    const double floor = Seconds([&] { lines = ReadAndSplit(name); }, repeats);
    const std::string bytes = ReadBytes(name);
    const std::string copy = name + ".copy";
    const double writeFloor = Seconds([&] { WriteBytes(bytes, copy); }, repeats);
    if (loaded != count) std::printf("!! loaded %d of %d entries\n", loaded, count);
    auto row = [&](const char* what, double s) {
      std::printf("%9d %-10s %10.4f %14.0f %10.1f\n", count, what, s, count / s, mb / s);
    };
    row("save", save);
    row("write", writeFloor);
    row("load", parse + release);
    row("  parse", parse);
    row("  free", release);
    row("read+split", floor);
    std::printf("%9s (%.1f MB, %zu lines; load %.1fx and parse %.1fx the read floor, save %.1fx the write floor)\n",
                "", mb, lines, (parse + release) / floor, parse / floor, save / writeFloor);
  }
  std::filesystem::remove_all(folder);
  return 0;
}
