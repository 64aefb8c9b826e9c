// The registry: keys and typed values (TRegistry), and settings kept as
// strings in one subkey per section (TRegIniFile, TRegistryIniFile).
// Windows only.
#pragma once

#include <string>

#include "classlib/Classes.h"
#include "classlib/IniFiles.h"
#include "classlib/WinApi.h"

namespace classlib {

inline constexpr const char* SRegCreateFailed = "Failed to create key %s";
inline constexpr const char* SRegGetDataFailed = "Failed to get data for '%s'";
inline constexpr const char* SRegSetDataFailed = "Failed to set data for '%s'";
inline constexpr const char* SInvalidRegType = "Invalid data type for '%s'";

enum TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

struct TRegDataInfo {
  TRegDataType RegData = rdUnknown;
  int DataSize = 0;
};

struct TRegKeyInfo {
  int NumSubKeys = 0;
  int MaxSubKeyLen = 0;
  int NumValues = 0;
  int MaxValueLen = 0;
  int MaxDataLen = 0;
  FILETIME FileTime{};
};

class TRegistry : public TObject {
 public:
  explicit TRegistry(REGSAM Access = KEY_ALL_ACCESS);
  ~TRegistry() override;

  HKEY GetRootKey() const { return rootKey_; }
  // Closes the open key.
  void SetRootKey(HKEY Value);
  HKEY CurrentKey() const { return currentKey_; }
  const std::string& CurrentPath() const { return currentPath_; }
  REGSAM Access = KEY_ALL_ACCESS;
  bool LazyWrite = true;

  // A key path with a leading "\" starts at the root key, any other at the
  // open key (or the root when none is open).
  bool OpenKey(const std::string& Key, bool CanCreate);
  bool OpenKeyReadOnly(const std::string& Key);
  void CloseKey();
  bool CreateKey(const std::string& Key);
  // With all its subkeys.
  bool DeleteKey(const std::string& Key);
  bool KeyExists(const std::string& Key);
  bool HasSubKeys();
  void GetKeyNames(TStrings* Strings);
  // In the order the registry lists them (Wine: sorted by name; Windows: as created).
  void GetValueNames(TStrings* Strings);
  bool GetKeyInfo(TRegKeyInfo& Value);

  bool ValueExists(const std::string& Name);
  bool DeleteValue(const std::string& Name);
  void RenameValue(const std::string& OldName, const std::string& NewName);
  bool GetDataInfo(const std::string& Name, TRegDataInfo& Value);
  TRegDataType GetDataType(const std::string& Name);
  // -1 for a value that does not exist.
  int GetDataSize(const std::string& Name);

  // A missing value reads as empty text; a value of another type raises
  // "Invalid data type for '%s'". The empty name is the key's default value.
  std::string ReadString(const std::string& Name);
  void WriteString(const std::string& Name, const std::string& Value);
  void WriteExpandString(const std::string& Name, const std::string& Value);
  // A missing value raises "Failed to get data for '%s'".
  int ReadInteger(const std::string& Name);
  void WriteInteger(const std::string& Name, int Value);
  bool ReadBool(const std::string& Name) { return ReadInteger(Name) != 0; }
  void WriteBool(const std::string& Name, bool Value) { WriteInteger(Name, Value ? 1 : 0); }
  // The data's length: 0 for a missing value. Data longer than the buffer,
  // or of another type, raise "Invalid data type for '%s'"; shorter data
  // fill the start of the buffer and leave the rest as it was.
  int ReadBinaryData(const std::string& Name, void* Buffer, int BufSize);
  void WriteBinaryData(const std::string& Name, const void* Buffer, int BufSize);

 protected:
  HKEY BaseKey(bool relative) const;
  void ChangeKey(HKEY key, const std::string& path);

 private:
  HKEY rootKey_ = HKEY_CURRENT_USER;
  HKEY currentKey_ = nullptr;
  std::string currentPath_;
};

// Settings under a key: a section is a subkey (created when written), every
// value a string; integers as decimal text, Booleans as "1" and "0".
class TRegIniFile : public TRegistry {
 public:
  explicit TRegIniFile(const std::string& FileName, REGSAM Access = KEY_ALL_ACCESS);
  TRegIniFile(HKEY Root, const std::string& FileName, REGSAM Access = KEY_ALL_ACCESS);

  const std::string& FileName() const { return fileName_; }

  std::string ReadString(const std::string& Section, const std::string& Ident, const std::string& Default);
  void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value);
  // Decimal or "0x"/"$" hexadecimal text (or an integer value); anything
  // else, or nothing, gives the default.
  int ReadInteger(const std::string& Section, const std::string& Ident, int Default);
  void WriteInteger(const std::string& Section, const std::string& Ident, int Value);
  bool ReadBool(const std::string& Section, const std::string& Ident, bool Default);
  void WriteBool(const std::string& Section, const std::string& Ident, bool Value);
  void ReadSection(const std::string& Section, TStrings* Strings);
  void ReadSections(TStrings* Strings);
  void ReadSectionValues(const std::string& Section, TStrings* Strings);
  void EraseSection(const std::string& Section);
  using TRegistry::DeleteKey;
  void DeleteKey(const std::string& Section, const std::string& Ident);

 private:
  std::string fileName_;
};

// TRegIniFile behind the INI interface.
class TRegistryIniFile : public TCustomIniFile {
 public:
  explicit TRegistryIniFile(const std::string& FileName, REGSAM Access = KEY_ALL_ACCESS);
  TRegistryIniFile(HKEY Root, const std::string& FileName, REGSAM Access = KEY_ALL_ACCESS);

  TRegIniFile& RegIniFile() { return reg_; }

  std::string ReadString(const std::string& Section, const std::string& Ident, const std::string& Default) override;
  void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) override;
  int ReadInteger(const std::string& Section, const std::string& Ident, int Default) override;
  void WriteInteger(const std::string& Section, const std::string& Ident, int Value) override;
  bool ReadBool(const std::string& Section, const std::string& Ident, bool Default) override;
  void WriteBool(const std::string& Section, const std::string& Ident, bool Value) override;
  void ReadSection(const std::string& Section, TStrings* Strings) override;
  void ReadSections(TStrings* Strings) override;
  void ReadSectionValues(const std::string& Section, TStrings* Strings) override;
  void EraseSection(const std::string& Section) override;
  void DeleteKey(const std::string& Section, const std::string& Ident) override;
  void UpdateFile() override {}

 private:
  TRegIniFile reg_;
};

}  // namespace classlib
