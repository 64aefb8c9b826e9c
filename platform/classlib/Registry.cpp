#include "classlib/Registry.h"

#include <cstring>
#include <vector>

namespace classlib {

namespace {

bool IsRelative(const std::string& key) { return key.empty() || key[0] != '\\'; }

std::string WithoutLeadingBackslash(const std::string& key) { return IsRelative(key) ? key : key.substr(1); }

TRegDataType DataTypeOf(DWORD type) {
  switch (type) {
    case REG_SZ: return rdString;
    case REG_EXPAND_SZ: return rdExpandString;
    case REG_DWORD: return rdInteger;
    case REG_BINARY: return rdBinary;
    default: return rdUnknown;
  }
}

[[noreturn]] void ReadError(const std::string& name) { throw ERegistryException(Format(SInvalidRegType, name)); }

bool QueryInfo(HKEY key, const std::string& name, TRegDataInfo& info) {
  DWORD type = 0;
  DWORD size = 0;
  if (!key || RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return false;
  info.RegData = DataTypeOf(type);
  info.DataSize = static_cast<int>(size);
  return true;
}

// The value's bytes and type; raises "Failed to get data" when it cannot be read.
std::vector<BYTE> GetData(HKEY key, const std::string& name, TRegDataType& type) {
  TRegDataInfo info;
  if (!QueryInfo(key, name, info)) throw ERegistryException(Format(SRegGetDataFailed, name));
  std::vector<BYTE> data(static_cast<size_t>(info.DataSize));
  DWORD size = static_cast<DWORD>(data.size());
  DWORD rawType = 0;
  if (RegQueryValueExA(key, name.c_str(), nullptr, &rawType, data.empty() ? nullptr : data.data(), &size) !=
      ERROR_SUCCESS)
    throw ERegistryException(Format(SRegGetDataFailed, name));
  data.resize(size);
  type = DataTypeOf(rawType);
  return data;
}

void PutData(HKEY key, const std::string& name, DWORD type, const void* data, DWORD size) {
  if (!key || RegSetValueExA(key, name.c_str(), 0, type, static_cast<const BYTE*>(data), size) != ERROR_SUCCESS)
    throw ERegistryException(Format(SRegSetDataFailed, name));
}

std::string ReadStringValue(HKEY key, const std::string& name) {
  TRegDataInfo info;
  if (!QueryInfo(key, name, info) || info.DataSize == 0) return std::string();
  TRegDataType type;
  std::vector<BYTE> data = GetData(key, name, type);
  if (type != rdString && type != rdExpandString) ReadError(name);
  std::string s(data.begin(), data.end());
  size_t nul = s.find('\0');
  if (nul != std::string::npos) s.resize(nul);
  return s;
}

void WriteStringValue(HKEY key, const std::string& name, const std::string& value, DWORD type) {
  PutData(key, name, type, value.c_str(), static_cast<DWORD>(value.size() + 1));
}

std::vector<std::string> ValueNames(HKEY key) {
  std::vector<std::string> names;
  DWORD count = 0;
  DWORD maxLen = 0;
  if (!key || RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, &maxLen, nullptr,
                               nullptr, nullptr) != ERROR_SUCCESS)
    return names;
  std::vector<char> buf(maxLen + 2);
  for (DWORD i = 0; i < count; ++i) {
    DWORD len = static_cast<DWORD>(buf.size());
    if (RegEnumValueA(key, i, buf.data(), &len, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS)
      names.emplace_back(buf.data(), len);
  }
  return names;
}

std::vector<std::string> KeyNames(HKEY key) {
  std::vector<std::string> names;
  DWORD count = 0;
  DWORD maxLen = 0;
  if (!key || RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &count, &maxLen, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr) != ERROR_SUCCESS)
    return names;
  std::vector<char> buf(maxLen + 2);
  for (DWORD i = 0; i < count; ++i) {
    DWORD len = static_cast<DWORD>(buf.size());
    if (RegEnumKeyExA(key, i, buf.data(), &len, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS)
      names.emplace_back(buf.data(), len);
  }
  return names;
}

bool DeleteTree(HKEY base, const std::string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(base, path.c_str(), 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
    for (const std::string& sub : KeyNames(key)) DeleteTree(key, sub);
    RegCloseKey(key);
  }
  return RegDeleteKeyA(base, path.c_str()) == ERROR_SUCCESS;
}

// A section's subkey under `parent`, opened for the call and closed after it.
class SectionKey {
 public:
  enum Mode { Read, Change, Create };
  SectionKey(HKEY parent, const std::string& section, Mode mode, REGSAM access) {
    if (!parent) return;
    if (section.empty()) {
      key_ = parent;
      return;
    }
    LONG r = mode == Create ? RegCreateKeyExA(parent, section.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access,
                                              nullptr, &key_, nullptr)
                            : RegOpenKeyExA(parent, section.c_str(), 0, mode == Read ? KEY_READ : access, &key_);
    if (r != ERROR_SUCCESS) key_ = nullptr;
    owned_ = key_ != nullptr;
  }
  ~SectionKey() {
    if (owned_) RegCloseKey(key_);
  }
  SectionKey(const SectionKey&) = delete;
  SectionKey& operator=(const SectionKey&) = delete;
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
  bool owned_ = false;
};

}  // namespace

// ---------------------------------------------------------------------------
// TRegistry

TRegistry::TRegistry(REGSAM AAccess) : Access(AAccess) {}

TRegistry::~TRegistry() { CloseKey(); }

void TRegistry::SetRootKey(HKEY Value) {
  if (Value == rootKey_) return;
  CloseKey();
  rootKey_ = Value;
}

HKEY TRegistry::BaseKey(bool relative) const { return relative && currentKey_ ? currentKey_ : rootKey_; }

void TRegistry::ChangeKey(HKEY key, const std::string& path) {
  CloseKey();
  currentKey_ = key;
  currentPath_ = path;
}

bool TRegistry::OpenKey(const std::string& Key, bool CanCreate) {
  bool relative = IsRelative(Key);
  std::string path = WithoutLeadingBackslash(Key);
  HKEY key = nullptr;
  LONG r = CanCreate ? RegCreateKeyExA(BaseKey(relative), path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, Access,
                                       nullptr, &key, nullptr)
                     : RegOpenKeyExA(BaseKey(relative), path.c_str(), 0, Access, &key);
  if (r != ERROR_SUCCESS) return false;
  std::string full = relative && currentKey_ && !currentPath_.empty() ? currentPath_ + "\\" + path : path;
  ChangeKey(key, full);
  return true;
}

bool TRegistry::OpenKeyReadOnly(const std::string& Key) {
  REGSAM saved = Access;
  Access = KEY_READ;
  bool ok = OpenKey(Key, false);
  Access = saved;
  return ok;
}

void TRegistry::CloseKey() {
  if (currentKey_) RegCloseKey(currentKey_);
  currentKey_ = nullptr;
  currentPath_.clear();
}

bool TRegistry::CreateKey(const std::string& Key) {
  bool relative = IsRelative(Key);
  std::string path = WithoutLeadingBackslash(Key);
  HKEY key = nullptr;
  if (RegCreateKeyExA(BaseKey(relative), path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, Access, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    throw ERegistryException(Format(SRegCreateFailed, Key));
  RegCloseKey(key);
  return true;
}

bool TRegistry::DeleteKey(const std::string& Key) {
  bool relative = IsRelative(Key);
  return DeleteTree(BaseKey(relative), WithoutLeadingBackslash(Key));
}

bool TRegistry::KeyExists(const std::string& Key) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(BaseKey(IsRelative(Key)), WithoutLeadingBackslash(Key).c_str(), 0, KEY_READ, &key) !=
      ERROR_SUCCESS)
    return false;
  RegCloseKey(key);
  return true;
}

bool TRegistry::HasSubKeys() {
  TRegKeyInfo info;
  return GetKeyInfo(info) && info.NumSubKeys > 0;
}

void TRegistry::GetKeyNames(TStrings* Strings) { ini_detail::FillStrings(Strings, KeyNames(currentKey_)); }

void TRegistry::GetValueNames(TStrings* Strings) { ini_detail::FillStrings(Strings, ValueNames(currentKey_)); }

bool TRegistry::GetKeyInfo(TRegKeyInfo& Value) {
  Value = TRegKeyInfo();
  DWORD subKeys = 0, maxSubKey = 0, values = 0, maxValue = 0, maxData = 0;
  if (!currentKey_ || RegQueryInfoKeyA(currentKey_, nullptr, nullptr, nullptr, &subKeys, &maxSubKey, nullptr, &values,
                                       &maxValue, &maxData, nullptr, &Value.FileTime) != ERROR_SUCCESS)
    return false;
  Value.NumSubKeys = static_cast<int>(subKeys);
  Value.MaxSubKeyLen = static_cast<int>(maxSubKey);
  Value.NumValues = static_cast<int>(values);
  Value.MaxValueLen = static_cast<int>(maxValue);
  Value.MaxDataLen = static_cast<int>(maxData);
  return true;
}

bool TRegistry::ValueExists(const std::string& Name) {
  TRegDataInfo info;
  return QueryInfo(currentKey_, Name, info);
}

bool TRegistry::DeleteValue(const std::string& Name) {
  return currentKey_ && RegDeleteValueA(currentKey_, Name.c_str()) == ERROR_SUCCESS;
}

void TRegistry::RenameValue(const std::string& OldName, const std::string& NewName) {
  if (!ValueExists(OldName) || ValueExists(NewName)) return;
  DWORD rawType = 0;
  DWORD size = 0;
  if (RegQueryValueExA(currentKey_, OldName.c_str(), nullptr, &rawType, nullptr, &size) != ERROR_SUCCESS) return;
  std::vector<BYTE> data(size);
  if (RegQueryValueExA(currentKey_, OldName.c_str(), nullptr, &rawType, data.empty() ? nullptr : data.data(),
                       &size) != ERROR_SUCCESS)
    return;
  PutData(currentKey_, NewName, rawType, data.data(), size);
  DeleteValue(OldName);
}

bool TRegistry::GetDataInfo(const std::string& Name, TRegDataInfo& Value) {
  Value = TRegDataInfo();
  return QueryInfo(currentKey_, Name, Value);
}

TRegDataType TRegistry::GetDataType(const std::string& Name) {
  TRegDataInfo info;
  return GetDataInfo(Name, info) ? info.RegData : rdUnknown;
}

int TRegistry::GetDataSize(const std::string& Name) {
  TRegDataInfo info;
  return GetDataInfo(Name, info) ? info.DataSize : -1;
}

std::string TRegistry::ReadString(const std::string& Name) { return ReadStringValue(currentKey_, Name); }

void TRegistry::WriteString(const std::string& Name, const std::string& Value) {
  WriteStringValue(currentKey_, Name, Value, REG_SZ);
}

void TRegistry::WriteExpandString(const std::string& Name, const std::string& Value) {
  WriteStringValue(currentKey_, Name, Value, REG_EXPAND_SZ);
}

int TRegistry::ReadInteger(const std::string& Name) {
  TRegDataType type;
  std::vector<BYTE> data = GetData(currentKey_, Name, type);
  if (type != rdInteger || data.size() != sizeof(DWORD)) ReadError(Name);
  DWORD v = 0;
  std::memcpy(&v, data.data(), sizeof v);
  return static_cast<int>(v);
}

void TRegistry::WriteInteger(const std::string& Name, int Value) {
  DWORD v = static_cast<DWORD>(Value);
  PutData(currentKey_, Name, REG_DWORD, &v, sizeof v);
}

int TRegistry::ReadBinaryData(const std::string& Name, void* Buffer, int BufSize) {
  TRegDataInfo info;
  if (!GetDataInfo(Name, info)) return 0;
  if ((info.RegData != rdBinary && info.RegData != rdUnknown) || info.DataSize > BufSize) ReadError(Name);
  TRegDataType type;
  std::vector<BYTE> data = GetData(currentKey_, Name, type);
  if (static_cast<int>(data.size()) > BufSize) ReadError(Name);
  if (!data.empty()) std::memcpy(Buffer, data.data(), data.size());
  return static_cast<int>(data.size());
}

void TRegistry::WriteBinaryData(const std::string& Name, const void* Buffer, int BufSize) {
  PutData(currentKey_, Name, REG_BINARY, Buffer, static_cast<DWORD>(BufSize));
}

// ---------------------------------------------------------------------------
// TRegIniFile

TRegIniFile::TRegIniFile(const std::string& FileName, REGSAM AAccess) : TRegIniFile(HKEY_CURRENT_USER, FileName, AAccess) {}

TRegIniFile::TRegIniFile(HKEY Root, const std::string& FileName, REGSAM AAccess) : TRegistry(AAccess), fileName_(FileName) {
  SetRootKey(Root);
  // Opened with create also for reading, so that sections can be made later.
  if (!OpenKey(FileName, true)) OpenKeyReadOnly(FileName);
}

std::string TRegIniFile::ReadString(const std::string& Section, const std::string& Ident, const std::string& Default) {
  SectionKey key(CurrentKey(), Section, SectionKey::Read, Access);
  TRegDataInfo info;
  if (!QueryInfo(key.get(), Ident, info)) return Default;
  if (info.RegData == rdInteger) {
    TRegDataType type;
    std::vector<BYTE> data = GetData(key.get(), Ident, type);
    DWORD v = 0;
    if (data.size() == sizeof v) std::memcpy(&v, data.data(), sizeof v);
    return IntToStr(static_cast<int>(v));
  }
  return ReadStringValue(key.get(), Ident);
}

void TRegIniFile::WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) {
  SectionKey key(CurrentKey(), Section, SectionKey::Create, Access);
  if (!key.get()) throw ERegistryException(Format(SRegCreateFailed, Section));
  WriteStringValue(key.get(), Ident, Value, REG_SZ);
}

int TRegIniFile::ReadInteger(const std::string& Section, const std::string& Ident, int Default) {
  std::string text;
  try {
    text = ReadString(Section, Ident, std::string());
  } catch (const ERegistryException&) {
    return Default;
  }
  return StrToIntDef(Trim(text), Default);
}

void TRegIniFile::WriteInteger(const std::string& Section, const std::string& Ident, int Value) {
  WriteString(Section, Ident, IntToStr(Value));
}

bool TRegIniFile::ReadBool(const std::string& Section, const std::string& Ident, bool Default) {
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TRegIniFile::WriteBool(const std::string& Section, const std::string& Ident, bool Value) {
  WriteString(Section, Ident, Value ? "1" : "0");
}

void TRegIniFile::ReadSection(const std::string& Section, TStrings* Strings) {
  SectionKey key(CurrentKey(), Section, SectionKey::Read, Access);
  ini_detail::FillStrings(Strings, ValueNames(key.get()));
}

void TRegIniFile::ReadSections(TStrings* Strings) { GetKeyNames(Strings); }

void TRegIniFile::ReadSectionValues(const std::string& Section, TStrings* Strings) {
  SectionKey key(CurrentKey(), Section, SectionKey::Read, Access);
  std::vector<std::string> lines;
  for (const std::string& name : ValueNames(key.get())) {
    std::string value;
    try {
      value = ReadString(Section, name, std::string());
    } catch (const ERegistryException&) {
      // A binary value has no text form.
    }
    lines.push_back(name + "=" + value);
  }
  ini_detail::FillStrings(Strings, lines);
}

void TRegIniFile::EraseSection(const std::string& Section) {
  if (CurrentKey() && !Section.empty()) DeleteTree(CurrentKey(), Section);
}

void TRegIniFile::DeleteKey(const std::string& Section, const std::string& Ident) {
  SectionKey key(CurrentKey(), Section, SectionKey::Change, Access);
  if (key.get()) RegDeleteValueA(key.get(), Ident.c_str());
}

// ---------------------------------------------------------------------------
// TRegistryIniFile

TRegistryIniFile::TRegistryIniFile(const std::string& FileName, REGSAM AAccess)
    : TCustomIniFile(FileName), reg_(FileName, AAccess) {}

TRegistryIniFile::TRegistryIniFile(HKEY Root, const std::string& FileName, REGSAM AAccess)
    : TCustomIniFile(FileName), reg_(Root, FileName, AAccess) {}

std::string TRegistryIniFile::ReadString(const std::string& Section, const std::string& Ident,
                                         const std::string& Default) {
  return reg_.ReadString(Section, Ident, Default);
}
void TRegistryIniFile::WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) {
  reg_.WriteString(Section, Ident, Value);
}
int TRegistryIniFile::ReadInteger(const std::string& Section, const std::string& Ident, int Default) {
  return reg_.ReadInteger(Section, Ident, Default);
}
void TRegistryIniFile::WriteInteger(const std::string& Section, const std::string& Ident, int Value) {
  reg_.WriteInteger(Section, Ident, Value);
}
bool TRegistryIniFile::ReadBool(const std::string& Section, const std::string& Ident, bool Default) {
  return reg_.ReadBool(Section, Ident, Default);
}
void TRegistryIniFile::WriteBool(const std::string& Section, const std::string& Ident, bool Value) {
  reg_.WriteBool(Section, Ident, Value);
}
void TRegistryIniFile::ReadSection(const std::string& Section, TStrings* Strings) { reg_.ReadSection(Section, Strings); }
void TRegistryIniFile::ReadSections(TStrings* Strings) { reg_.ReadSections(Strings); }
void TRegistryIniFile::ReadSectionValues(const std::string& Section, TStrings* Strings) {
  reg_.ReadSectionValues(Section, Strings);
}
void TRegistryIniFile::EraseSection(const std::string& Section) { reg_.EraseSection(Section); }
void TRegistryIniFile::DeleteKey(const std::string& Section, const std::string& Ident) {
  reg_.DeleteKey(Section, Ident);
}

}  // namespace classlib
