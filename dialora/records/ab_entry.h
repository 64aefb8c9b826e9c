// The address book in memory: entries, the open book and its two quick lists.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include <classlib/Classes.h>
#include <classlib/SysUtils.h>

#include "ab_EntryDef.h"

namespace dialora {

class TEntryList;

class TEntry : public classlib::TObject {
 public:
  TEntry();
  ~TEntry() override;
  TEntry(const TEntry&) = delete;
  TEntry& operator=(const TEntry&) = delete;

  std::array<std::string, TextFieldCount> Text;  // fields 0..29, first name to ICQ
  bool HasBirthday = false;
  bool HasAnniversary = false;
  classlib::TDateTime Birthday = 0;
  classlib::TDateTime Anniversary = 0;
  std::string LinkedFile;
  std::int32_t CategoryID = 0;
  classlib::TStringList Memo;
  std::array<std::string, CustomFieldCount> Custom;
  int ActionMark = 0;
  bool Checked = false;
  bool Shown = true;
  bool ExtraFlag = false;
  TFieldSet QuickFields;
  std::string LinkName;
  std::uint8_t DisplayBy = 0;
  bool Locked = false;
  bool Bold = false;

  void Assign(const TEntry* source);
  std::string GetField(int field) const;
  void SetField(int field, const std::string& text);
  std::string GetFieldText(const std::string& code) const;
  std::string GetFieldByName(const std::string& name) const;
  std::string GetDisplayName(bool firstNameFirst) const;
  std::string GetRealName() const;
  void SetCustom(int index, const std::string& text);
  void SetLinkName(const std::string& name) { LinkName = name; }
  void SetDisplayBy(std::uint8_t value) { DisplayBy = value; }

 private:
  friend class TEntryList;
  // The book the entry was added to; told when the entry is freed so that no
  // quick-list item is left pointing at it.
  TEntryList* FOwner = nullptr;
};

class TQuickItem : public classlib::TObject {
 public:
  TQuickItem(TEntry* entry, std::uint8_t field = fiHomePhone) : Entry(entry), Field(field) {}
  TEntry* Entry;  // not owned
  std::uint8_t Field;
};

// Owns its items, not their entries.
class TQuickItemList : public classlib::TList {
 public:
  ~TQuickItemList() override;
  int MaxCount = 10;
  TQuickItem* GetItem(int index) const;
  int AddItem(TQuickItem* item);
  void DeleteItem(int index);
  void RemoveEntry(const TEntry* entry);  // frees every item of the entry
  void ClearItems();
};

int CompareQuickItems(void* item1, void* item2);

using TEntryListChanging = std::function<void(classlib::TObject* sender, bool& allow)>;

// The open book. Owns its entries, its quick lists and its warnings.
class TEntryList : public classlib::TList {
 public:
  TEntryList();
  ~TEntryList() override;
  TEntryList(const TEntryList&) = delete;
  TEntryList& operator=(const TEntryList&) = delete;

  std::string FileName;
  classlib::TDateTime Created = 0;
  classlib::TDateTime Modified = 0;
  std::string Comment;
  bool IsModified = false;
  std::string FieldOrder;
  TQuickItemList QuickDial;
  TQuickItemList QuickEmail;
  bool Encrypted = false;
  std::uint8_t EncryptMethod = 0;
  std::int32_t EntryTally = 0;
  std::string PassPhrase;  // never stored
  classlib::TStringList Warnings;
  bool ReadOnly = false;
  std::string AreaCode;
  TEntryListChanging OnChanging;
  classlib::TNotifyEvent OnChange;
  std::array<std::string, CustomFieldCount> CustomFieldNames;

  TEntry* GetEntry(int index) const;
  int AddEntry(TEntry* entry);
  void DeleteEntry(int index);
  void Clear() override;
  void SetComment(const std::string& text);
  void SetEncrypted(bool value);
  void SetEncryptMethod(std::uint8_t value);
  void SetFieldOrder(const std::string& text);
  bool ValidateFieldOrder();
  void SetCustomFieldName(int index, const std::string& name);
  void SetCustomFieldNames(const std::string& text);
  std::string GetCustomFieldNames() const;
  void SetModified(bool value);
  void RebuildQuickLists();

  // The address-book file.
  int SaveToFile(const std::string& fileName = "");
  int LoadFromFile(const std::string& fileName = "");
  int SaveEncrypted();

  // The reader on bytes already in memory (`name` only names the book in its
  // messages); LoadFromFile reads the file and hands its bytes here.
  int LoadFromBytes(const std::string& bytes, const std::string& name);

 private:
  friend class TEntry;
  int ReadBook(const std::string& name, const std::function<std::string()>& readBytes);
  void AddEntryLoaded(TEntry* entry);
  void EntryFreed(TEntry* entry);
  void FreeEntries();
};

// Set from the settings by the main window.
extern bool FirstNameFirst;
extern bool DateIsLong;

}  // namespace dialora
