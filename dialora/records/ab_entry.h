// The address book in memory: entries, the open book and its two quick lists.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <classlib/Classes.h>
#include <classlib/SysUtils.h>

#include "ab_EntryDef.h"

namespace dialora {

class TEntryList;

// One text of an entry. A book read from its file has hundreds of thousands
// of them: a text the reader fills only points into the file's bytes, which
// the entry keeps, and becomes a string of its own when first asked for as
// one. Reading and freeing a book then cost a few allocations an entry, not
// one a field, and a text no bigger than a pointer and a length, so that an
// entry's forty texts fit in a few cache lines. A copy always owns its text,
// so it never points into the bytes of another entry.
class TFieldText {
 public:
  TFieldText() = default;
  TFieldText(const TFieldText& other) { Assign(other.View()); }
  ~TFieldText() {
    if (FOwned) delete FText.Owned;
  }
  TFieldText& operator=(const TFieldText& other) {
    if (this != &other) Assign(other.View());
    return *this;
  }
  TFieldText& operator=(std::string text) {
    Own() = std::move(text);
    return *this;
  }
  TFieldText& operator=(const char* text) { return Assign(text); }
  TFieldText& operator=(std::string_view text) { return Assign(text); }
  TFieldText& assign(std::string_view text) { return Assign(text); }
  TFieldText& operator+=(std::string_view text) {
    str();
    FText.Owned->append(text);
    return *this;
  }

  // Taken by the view's owner only: the bytes must outlive the text.
  void SetView(std::string_view bytes) {
    if (bytes.size() > MaxViewSize) {
      Assign(bytes);
      return;
    }
    if (FOwned) delete FText.Owned;
    FOwned = false;
    FText.View = bytes.data() ? bytes.data() : "";
    FSize = std::uint32_t(bytes.size());
  }

  std::string_view View() const {
    if (FOwned) return *FText.Owned;
    return FText.View ? std::string_view(FText.View, FSize) : std::string_view();
  }
  const std::string& str() const {
    // Made a string of its own on the first call, kept until the text goes:
    // callers keep references to the result as they would to a string member.
    if (!FOwned) {
      FText.Owned = FText.View ? new std::string(FText.View, FSize) : new std::string;
      FOwned = true;
    }
    return *FText.Owned;
  }
  operator const std::string&() const { return str(); }
  bool empty() const { return View().empty(); }
  std::size_t size() const { return View().size(); }
  const char* c_str() const { return str().c_str(); }
  void clear() {
    if (FOwned)
      FText.Owned->clear();
    else
      FText.View = nullptr;
    FSize = 0;
  }

  friend bool operator==(const TFieldText& a, std::string_view b) { return a.View() == b; }
  friend bool operator==(const TFieldText& a, const TFieldText& b) { return a.View() == b.View(); }
  friend bool operator==(const TFieldText& a, const std::string& b) { return a.View() == b; }
  friend bool operator==(const TFieldText& a, const char* b) { return a.View() == b; }
  friend std::string operator+(const TFieldText& a, std::string_view b) {
    std::string r(a.View());
    r += b;
    return r;
  }
  friend std::string operator+(const TFieldText& a, const char* b) { return a + std::string_view(b); }
  friend std::string operator+(const TFieldText& a, const std::string& b) { return a + std::string_view(b); }
  friend std::string operator+(const TFieldText& a, char b) { return a + std::string_view(&b, 1); }
  friend std::string operator+(const std::string& a, const TFieldText& b) {
    std::string r(a);
    r += b.View();
    return r;
  }
  friend std::string operator+(std::string&& a, const TFieldText& b) {
    a += b.View();
    return std::move(a);
  }
  friend std::string operator+(const char* a, const TFieldText& b) { return std::string(a) + b; }
  friend std::string operator+(char a, const TFieldText& b) { return std::string(1, a) + b; }

 private:
  static constexpr std::size_t MaxViewSize = 0xFFFFFFFFu;
  // The own string, made once and reused by every later assignment.
  std::string& Own() {
    if (!FOwned) {
      FText.Owned = new std::string;
      FOwned = true;
    }
    return *FText.Owned;
  }
  TFieldText& Assign(std::string_view text) {
    if (FOwned) {
      FText.Owned->assign(text.data(), text.size());  // may be a part of itself
    } else {
      auto* own = new std::string(text);
      FText.Owned = own;
      FOwned = true;
    }
    return *this;
  }
  mutable union {
    const char* View;  // the bytes, FSize of them; none: empty
    std::string* Owned;
  } FText{nullptr};
  std::uint32_t FSize = 0;
  mutable bool FOwned = false;
};

class TEntry : public classlib::TObject {
 public:
  TEntry();
  // With the default dates given, for the reader: the clock is read once a book.
  explicit TEntry(classlib::TDateTime defaultDate);
  ~TEntry() override;
  TEntry(const TEntry&) = delete;
  TEntry& operator=(const TEntry&) = delete;

  std::array<TFieldText, TextFieldCount> Text;  // fields 0..29, first name to ICQ
  bool HasBirthday = false;
  bool HasAnniversary = false;
  classlib::TDateTime Birthday = 0;
  classlib::TDateTime Anniversary = 0;
  TFieldText LinkedFile;
  std::int32_t CategoryID = 0;
  classlib::TStringList Memo;
  std::array<TFieldText, CustomFieldCount> Custom;
  int ActionMark = 0;
  bool Checked = false;
  bool Shown = true;
  bool ExtraFlag = false;
  TFieldSet QuickFields;
  TFieldText LinkName;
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
  // The bytes of the file the entry was read from, which its texts point into.
  std::shared_ptr<const std::string> FBytes;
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
