#include "classlib/IniFiles.h"

#include <atomic>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

#ifdef _WIN32
#include "classlib/WinApi.h"
#undef ReplaceFile
#endif

namespace classlib {

namespace ini_detail {

// The lines of one INI file with an index of its sections and keys.
class Document {
 public:
  explicit Document(std::string path) : path_(std::move(path)) { Load(); }

  std::mutex lock;

  const std::string& Path() const { return path_; }

  // Reads the file again when another program changed it since.
  void ReloadIfChanged() {
    std::string content;
    bool exists = false;
    if (!ReadDisk(content, exists)) return;
    if (exists == diskExists_ && content == disk_) return;
    Parse(content, exists);
  }

  void SetContent(std::string_view content) { Parse(std::string(content), diskExists_, false); }

  std::string Content() const {
    std::string content;
    for (const std::string& line : lines_) {
      content += line;
      content += "\r\n";
    }
    return content;
  }

  void Reload() {
    std::string content;
    bool exists = false;
    if (ReadDisk(content, exists)) Parse(content, exists);
    else unreadable_ = true;
  }

  bool Find(const std::string& section, const std::string& ident, std::string& value) const {
    const Section* s = FindSection(section);
    if (!s) return false;
    auto it = s->byName.find(Key(ident));
    if (it == s->byName.end()) return false;
    value = ValueOf(lines_[s->keys[it->second].line]);
    return true;
  }

  std::vector<std::string> Keys(const std::string& section) const {
    std::vector<std::string> out;
    if (const Section* s = FindSection(section))
      for (size_t i = 0; i < s->keys.size(); ++i)
        if (s->byName.at(Key(s->keys[i].name)) == i) out.push_back(s->keys[i].name);
    return out;
  }

  std::vector<std::string> Sections() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < sections_.size(); ++i)
      if (sectionByName_.at(Key(sections_[i].name)) == i) out.push_back(sections_[i].name);
    return out;
  }

  // Each returns whether the lines changed.
  bool Write(const std::string& section, const std::string& ident, std::string value) {
    // A line break in a value would split it into lines of its own, keys
    // and sections included.
    for (char& c : value)
      if (c == '\r' || c == '\n') c = ' ';
    Section* s = FindSection(section);
    if (!s) {
      if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.emplace_back();
      lines_.push_back("[" + section + "]");
      lines_.push_back(ident + "=" + value);
      Index();
      return true;
    }
    auto it = s->byName.find(Key(ident));
    if (it != s->byName.end()) {
      std::string& line = lines_[s->keys[it->second].line];
      if (Trim(line.substr(line.find('=') + 1)) == Trim(value)) return false;
      line = Trim(line.substr(0, line.find('='))) + "=" + value;
      return true;
    }
    size_t at = s->keys.empty() ? s->header + 1 : s->keys.back().line + 1;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), ident + "=" + value);
    Index();
    return true;
  }

  bool Erase(const std::string& section) {
    bool changed = false;
    for (size_t i = sections_.size(); i-- > 0;) {
      if (Key(sections_[i].name) != Key(section)) continue;
      lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(sections_[i].header),
                   lines_.begin() + static_cast<std::ptrdiff_t>(sections_[i].end));
      changed = true;
    }
    if (changed) Index();
    return changed;
  }

  bool Delete(const std::string& section, const std::string& ident) {
    const Section* s = FindSection(section);
    if (!s) return false;
    auto it = s->byName.find(Key(ident));
    if (it == s->byName.end()) return false;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(s->keys[it->second].line));
    Index();
    return true;
  }

  // Writes all lines to a temporary file beside the file, then puts it in
  // the file's place.
  void Save() {
    if (unreadable_) {
      // A file that exists but could not be read is never written over.
      Reload();
      if (unreadable_) throw EIniFileException(Format(SIniFileWriteError, path_));
    }
    std::string content = Content();
    static std::atomic<unsigned> counter{0};
    std::string temp = path_ + ".~" + IntToHex(static_cast<int>(++counter), 4) + ".tmp";
    THandle h = FileCreate(temp);
    bool ok = h != InvalidHandle;
    if (ok) {
      ok = content.empty() ||
           FileWrite(h, content.data(), static_cast<int>(content.size())) == static_cast<int>(content.size());
      FileClose(h);
      ok = ok && classlib::ReplaceFile(temp, path_);
    }
    if (!ok) {
      classlib::DeleteFile(temp);
      throw EIniFileException(Format(SIniFileWriteError, path_));
    }
    disk_ = std::move(content);
    diskExists_ = true;
  }

 private:
  struct KeyLine {
    std::string name;
    size_t line;
  };
  struct Section {
    std::string name;
    size_t header = 0;
    size_t end = 0;  // the next section's header, or the line count
    std::vector<KeyLine> keys;
    std::unordered_map<std::string, size_t> byName;  // the first key of a name
  };

  static std::string Key(std::string_view name) { return AnsiUpperCase(name); }

  static std::string ValueOf(const std::string& line) { return Trim(std::string_view(line).substr(line.find('=') + 1)); }

  void Load() { Reload(); }

  bool ReadDisk(std::string& content, bool& exists) const {
    content.clear();
    exists = FileExists(path_);
    if (!exists) return true;
    THandle h = FileOpen(path_, fmOpenRead | fmShareDenyNone);
    if (h == InvalidHandle) return false;
    char buf[65536];
    int n;
    while ((n = FileRead(h, buf, sizeof buf)) > 0) content.append(buf, static_cast<size_t>(n));
    FileClose(h);
    return n == 0;
  }

  void Parse(const std::string& content, bool exists, bool fromDisk = true) {
    lines_.clear();
    size_t start = 0;
    while (start < content.size()) {
      size_t brk = content.find_first_of("\r\n", start);
      if (brk == std::string::npos) {
        lines_.push_back(content.substr(start));
        break;
      }
      lines_.push_back(content.substr(start, brk - start));
      start = brk + (content[brk] == '\r' && brk + 1 < content.size() && content[brk + 1] == '\n' ? 2 : 1);
    }
    if (fromDisk) {
      disk_ = content;
      diskExists_ = exists;
      unreadable_ = false;
    }
    Index();
  }

  void Index() {
    sections_.clear();
    sectionByName_.clear();
    for (size_t i = 0; i < lines_.size(); ++i) {
      std::string t = Trim(lines_[i]);
      size_t close = t.find(']');
      if (!t.empty() && t[0] == '[' && close != std::string::npos) {
        if (!sections_.empty()) sections_.back().end = i;
        Section& s = sections_.emplace_back();
        s.name = Trim(t.substr(1, close - 1));
        s.header = i;
        sectionByName_.emplace(Key(s.name), sections_.size() - 1);
        continue;
      }
      if (sections_.empty() || t.empty() || t[0] == ';') continue;
      size_t eq = t.find('=');
      if (eq == std::string::npos) continue;
      std::string name = Trim(t.substr(0, eq));
      if (name.empty()) continue;
      Section& s = sections_.back();
      s.keys.push_back({name, i});
      s.byName.emplace(Key(name), s.keys.size() - 1);
    }
    if (!sections_.empty()) sections_.back().end = lines_.size();
  }

  const Section* FindSection(const std::string& name) const {
    auto it = sectionByName_.find(Key(name));
    return it == sectionByName_.end() ? nullptr : &sections_[it->second];
  }
  Section* FindSection(const std::string& name) {
    auto it = sectionByName_.find(Key(name));
    return it == sectionByName_.end() ? nullptr : &sections_[it->second];
  }

  std::string path_;
  std::vector<std::string> lines_;
  std::vector<Section> sections_;
  std::unordered_map<std::string, size_t> sectionByName_;  // the first section of a name
  std::string disk_;
  bool diskExists_ = false;
  bool unreadable_ = false;
};

namespace {

// One document per file for the whole process.
std::shared_ptr<Document> SharedDocument(const std::string& path) {
  static std::mutex lock;
  static std::map<std::string, std::weak_ptr<Document>> open;
  std::string key = AnsiUpperCase(ExpandFileName(path));
  std::lock_guard<std::mutex> guard(lock);
  for (auto it = open.begin(); it != open.end();) it = it->second.expired() ? open.erase(it) : std::next(it);
  if (auto doc = open[key].lock()) return doc;
  auto doc = std::make_shared<Document>(path);
  open[key] = doc;
  return doc;
}

// The value as the profile functions give it: without one pair of
// surrounding double or single quotes.
std::string Unquoted(std::string value) {
  if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
    return value.substr(1, value.size() - 2);
  return value;
}

std::string ResolveIniName(const std::string& name) {
#ifdef _WIN32
  if (!name.empty() && ExtractFilePath(name).empty()) {
    char dir[MAX_PATH];
    UINT n = GetWindowsDirectoryA(dir, MAX_PATH);
    if (n > 0 && n < MAX_PATH) return IncludeTrailingBackslash(dir) + name;
  }
#endif
  return name;
}

}  // namespace

void FillStrings(TStrings* strings, const std::vector<std::string>& items) {
  strings->BeginUpdate();
  try {
    strings->Clear();
    for (const std::string& s : items) strings->Add(s);
  } catch (...) {
    strings->EndUpdate();
    throw;
  }
  strings->EndUpdate();
}

}  // namespace ini_detail

using ini_detail::Document;

// ---------------------------------------------------------------------------
// TCustomIniFile

int TCustomIniFile::ReadInteger(const std::string& Section, const std::string& Ident, int Default) {
  return StrToIntDef(ReadString(Section, Ident, std::string()), Default);
}

void TCustomIniFile::WriteInteger(const std::string& Section, const std::string& Ident, int Value) {
  WriteString(Section, Ident, IntToStr(Value));
}

bool TCustomIniFile::ReadBool(const std::string& Section, const std::string& Ident, bool Default) {
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const std::string& Section, const std::string& Ident, bool Value) {
  WriteString(Section, Ident, Value ? "1" : "0");
}

void TCustomIniFile::ReadSectionValues(const std::string& Section, TStrings* Strings) {
  TStringList names;
  ReadSection(Section, &names);
  std::vector<std::string> lines;
  for (int i = 0; i < names.Count(); ++i)
    lines.push_back(names.Get(i) + "=" + ReadString(Section, names.Get(i), std::string()));
  ini_detail::FillStrings(Strings, lines);
}

bool TCustomIniFile::SectionExists(const std::string& Section) {
  TStringList names;
  ReadSection(Section, &names);
  return names.Count() > 0;
}

bool TCustomIniFile::ValueExists(const std::string& Section, const std::string& Ident) {
  TStringList names;
  ReadSection(Section, &names);
  for (int i = 0; i < names.Count(); ++i)
    if (AnsiSameText(names.Get(i), Ident)) return true;
  return false;
}

// ---------------------------------------------------------------------------
// TIniFile

TIniFile::TIniFile(const std::string& FileName)
    : TCustomIniFile(ini_detail::ResolveIniName(FileName)), doc_(ini_detail::SharedDocument(fileName_)) {}

TIniFile::~TIniFile() = default;

std::string TIniFile::ReadString(const std::string& Section, const std::string& Ident, const std::string& Default) {
  std::lock_guard<std::mutex> guard(doc_->lock);
  std::string value;
  return doc_->Find(Section, Ident, value) ? ini_detail::Unquoted(value) : Default;
}

void TIniFile::WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) {
  std::lock_guard<std::mutex> guard(doc_->lock);
  doc_->ReloadIfChanged();
  Commit(doc_->Write(Section, Ident, Value));
}

void TIniFile::ReadSection(const std::string& Section, TStrings* Strings) {
  std::vector<std::string> keys;
  {
    std::lock_guard<std::mutex> guard(doc_->lock);
    keys = doc_->Keys(Section);
  }
  ini_detail::FillStrings(Strings, keys);
}

void TIniFile::ReadSections(TStrings* Strings) {
  std::vector<std::string> names;
  {
    std::lock_guard<std::mutex> guard(doc_->lock);
    names = doc_->Sections();
  }
  ini_detail::FillStrings(Strings, names);
}

void TIniFile::EraseSection(const std::string& Section) {
  std::lock_guard<std::mutex> guard(doc_->lock);
  doc_->ReloadIfChanged();
  Commit(doc_->Erase(Section));
}

void TIniFile::DeleteKey(const std::string& Section, const std::string& Ident) {
  std::lock_guard<std::mutex> guard(doc_->lock);
  doc_->ReloadIfChanged();
  Commit(doc_->Delete(Section, Ident));
}

void TIniFile::Commit(bool changed) {
  if (!changed) return;
  try {
    doc_->Save();
  } catch (...) {
    doc_->Reload();
    throw;
  }
}

void TIniFile::UpdateFile() {
  std::lock_guard<std::mutex> guard(doc_->lock);
  doc_->ReloadIfChanged();
}

// ---------------------------------------------------------------------------
// TMemIniFile

TMemIniFile::TMemIniFile(const std::string& FileName)
    : TCustomIniFile(FileName), doc_(std::make_unique<Document>(FileName)) {}

TMemIniFile::~TMemIniFile() = default;

std::string TMemIniFile::ReadString(const std::string& Section, const std::string& Ident,
                                    const std::string& Default) {
  std::string value;
  return doc_->Find(Section, Ident, value) ? ini_detail::Unquoted(value) : Default;
}

void TMemIniFile::WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) {
  if (doc_->Write(Section, Ident, Value)) dirty_ = true;
}

void TMemIniFile::ReadSection(const std::string& Section, TStrings* Strings) {
  ini_detail::FillStrings(Strings, doc_->Keys(Section));
}

void TMemIniFile::ReadSections(TStrings* Strings) { ini_detail::FillStrings(Strings, doc_->Sections()); }

void TMemIniFile::EraseSection(const std::string& Section) {
  if (doc_->Erase(Section)) dirty_ = true;
}

void TMemIniFile::DeleteKey(const std::string& Section, const std::string& Ident) {
  if (doc_->Delete(Section, Ident)) dirty_ = true;
}

void TMemIniFile::UpdateFile() {
  if (!dirty_) return;
  doc_->Save();
  dirty_ = false;
}

std::string TMemIniFile::GetText() const { return doc_->Content(); }

void TMemIniFile::SetText(std::string_view Text) {
  doc_->SetContent(Text);
  dirty_ = true;
}

void TMemIniFile::Reload() {
  doc_->Reload();
  dirty_ = false;
}

}  // namespace classlib
