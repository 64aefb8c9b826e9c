// Files and paths: the portable rules, over the OS layer's few calls.
#include "classlib/SysUtils.h"
#include "classlib/os.h"

namespace classlib {

namespace {

constexpr std::string_view kDelimiters = "\\/:";

bool IsPathDelimiter(char c) { return c == '\\' || c == '/'; }

TDateTime ToDateTime(const os::LocalTimeParts& t) {
  TDateTime d = 0, time = 0;
  if (!TryEncodeDate(t.Year, t.Month, t.Day, d)) return 0;
  TryEncodeTime(t.Hour, t.Minute, t.Second, t.Millisecond, time);
  return d + time;
}

}  // namespace

bool FileExists(const std::string& fileName) {
  const int attr = os::FileAttributes(fileName);
  return attr >= 0 && !(attr & faDirectory);
}

bool DirectoryExists(const std::string& dir) {
  const int attr = os::FileAttributes(dir);
  return attr >= 0 && (attr & faDirectory);
}

bool CreateDir(const std::string& dir) { return os::MakeDir(dir); }
bool RemoveDir(const std::string& dir) { return os::RemoveDir(dir); }

bool ForceDirectories(const std::string& dir) {
  const std::string path = ExcludeTrailingBackslash(dir);
  if (path.empty()) return false;
  if (DirectoryExists(path)) return true;
  const std::string parent = ExtractFilePath(path);
  // A drive or root that does not exist cannot be made.
  if (!parent.empty() && ExcludeTrailingBackslash(parent) != path && !ForceDirectories(parent)) return false;
  return CreateDir(path) || DirectoryExists(path);
}

bool DeleteFile(const std::string& fileName) { return os::Delete(fileName); }
bool RenameFile(const std::string& oldName, const std::string& newName) { return os::Rename(oldName, newName); }
bool ReplaceFile(const std::string& oldName, const std::string& newName) { return os::Replace(oldName, newName); }
std::string GetCurrentDir() { return os::CurrentDir(); }
bool SetCurrentDir(const std::string& dir) { return os::ChangeDir(dir); }

std::string ExtractFilePath(std::string_view fileName) {
  return Copy(fileName, 1, LastDelimiter(kDelimiters, fileName));
}

std::string ExtractFileDir(std::string_view fileName) {
  int i = LastDelimiter(kDelimiters, fileName);
  // Keep the delimiter of a root ("C:\", "\") and of a doubled one.
  if (i > 1 && IsPathDelimiter(fileName[i - 1]) && !IsPathDelimiter(fileName[i - 2]) && fileName[i - 2] != ':')
    --i;
  return Copy(fileName, 1, i);
}

std::string ExtractFileName(std::string_view fileName) {
  return std::string(fileName.substr(LastDelimiter(kDelimiters, fileName)));
}

std::string ExtractFileExt(std::string_view fileName) {
  const int i = LastDelimiter(".\\/:", fileName);
  if (i > 0 && fileName[i - 1] == '.') return std::string(fileName.substr(i - 1));
  return {};
}

std::string ExtractFileDrive(std::string_view fileName) {
  if (fileName.size() >= 2 && fileName[1] == ':') return std::string(fileName.substr(0, 2));
  if (fileName.size() >= 2 && IsPathDelimiter(fileName[0]) && IsPathDelimiter(fileName[1])) {
    // \\server\share: up to the delimiter after the share.
    size_t i = 2;
    int parts = 0;
    while (i < fileName.size()) {
      if (IsPathDelimiter(fileName[i]) && ++parts == 2) break;
      ++i;
    }
    return std::string(fileName.substr(0, i));
  }
  return {};
}

std::string ChangeFileExt(std::string_view fileName, std::string_view extension) {
  int i = LastDelimiter(".\\/:", fileName);
  if (i == 0 || fileName[i - 1] != '.') i = Length(fileName) + 1;
  return Copy(fileName, 1, i - 1) + std::string(extension);
}

std::string ExpandFileName(const std::string& fileName) { return os::FullPathName(fileName); }
std::string ExtractShortPathName(const std::string& fileName) { return os::ShortPathName(fileName); }

std::string IncludeTrailingBackslash(std::string_view s) {
  std::string r(s);
  if (r.empty() || !IsPathDelimiter(r.back())) r += PathDelim;
  return r;
}

std::string ExcludeTrailingBackslash(std::string_view s) {
  std::string r(s);
  if (!r.empty() && IsPathDelimiter(r.back())) r.pop_back();
  return r;
}

int FileAge(const std::string& fileName) {
  TDateTime t;
  if (!FileAge(fileName, t)) return -1;
  return DateTimeToFileDate(t);
}

bool FileAge(const std::string& fileName, TDateTime& value) {
  os::LocalTimeParts modified;
  std::int64_t size;
  if (!os::FileInfo(fileName, modified, size)) return false;
  value = ToDateTime(modified);
  return true;
}

int FileGetAttr(const std::string& fileName) { return os::FileAttributes(fileName); }

std::int64_t FileSizeByName(const std::string& fileName) {
  os::LocalTimeParts modified;
  std::int64_t size = -1;
  if (!os::FileInfo(fileName, modified, size)) return -1;
  return size;
}

namespace {

void FillSearchRec(const os::FindEntry& e, TSearchRec& rec) {
  rec.Name = e.Name;
  rec.AlternateName = e.AlternateName;
  rec.Attr = e.Attr;
  rec.Size = e.Size;
  rec.Time = DateTimeToFileDate(ToDateTime(e.Modified));
}

// The next entry from the current one on whose attributes pass the mask.
int NextMatching(TSearchRec& rec, os::FindEntry& entry, int result) {
  while (result == 0 && (entry.Attr & rec.ExcludeAttr) != 0) result = os::FindNext(*rec.FindHandle, entry);
  if (result == 0) FillSearchRec(entry, rec);
  return result;
}

}  // namespace

int FindFirst(const std::string& path, int attr, TSearchRec& rec) {
  rec = TSearchRec();
  rec.ExcludeAttr = ~attr & (faHidden | faSysFile | faVolumeID | faDirectory);
  os::FindEntry entry;
  int result = os::FindFirst(path, rec.FindHandle, entry);
  if (result == 0) result = NextMatching(rec, entry, 0);
  if (result != 0) FindClose(rec);
  return result;
}

int FindNext(TSearchRec& rec) {
  if (!rec.FindHandle) return 18;
  os::FindEntry entry;
  return NextMatching(rec, entry, os::FindNext(*rec.FindHandle, entry));
}

void FindClose(TSearchRec& rec) { rec.FindHandle.reset(); }

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
  std::vector<std::string> args;
  size_t i = 0;
  while (true) {
    while (i < commandLine.size() && static_cast<unsigned char>(commandLine[i]) <= ' ') ++i;
    if (i >= commandLine.size()) break;
    std::string arg;
    bool quoted = false;
    while (i < commandLine.size() && (quoted || static_cast<unsigned char>(commandLine[i]) > ' ')) {
      if (commandLine[i] == '"') {
        // "" inside quotes is a quote character.
        if (quoted && i + 1 < commandLine.size() && commandLine[i + 1] == '"') {
          arg += '"';
          i += 2;
          continue;
        }
        quoted = !quoted;
        ++i;
        continue;
      }
      arg += commandLine[i++];
    }
    args.push_back(std::move(arg));
  }
  return args;
}

int ParamCount() {
  const auto args = SplitCommandLine(os::CommandLine());
  return args.empty() ? 0 : static_cast<int>(args.size()) - 1;
}

std::string ParamStr(int index) {
  // The program's own path comes from the module: a program started by a bare
  // name would otherwise look for its files in the current folder.
  if (index == 0) {
    std::string path = os::ModulePath();
    if (!path.empty()) return path;
  }
  const auto args = SplitCommandLine(os::CommandLine());
  return index >= 0 && index < static_cast<int>(args.size()) ? args[index] : std::string();
}

}  // namespace classlib
