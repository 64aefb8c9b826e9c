// Objects, lists, string lists and streams of the class library.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "classlib/SysUtils.h"
#include "classlib/TypInfo.h"  // TObject, TPersistent

namespace classlib {

using TNotifyEvent = std::function<void(TObject* Sender)>;

// How list and tree views order their items; here so that models of those
// views that need no window can use it too.
CLASSLIB_ENUM(TSortType, stNone, stData, stText, stBoth)

// ---------------------------------------------------------------------------
// TList: a list of untyped pointers. Indexes are checked and raise EListError.

// The largest count and capacity a list accepts.
inline constexpr int MaxListSize = 134217728;

enum TListNotification { lnAdded, lnExtracted, lnDeleted };
// < 0, 0, > 0 as Item1 sorts before, with or after Item2.
using TListSortCompare = std::function<int(void* Item1, void* Item2)>;

class TList : public TObject {
  CLASSLIB_CLASS(TList, TObject)

 public:
  TList() = default;
  ~TList() override;

  int Add(void* item);
  void Insert(int index, void* item);
  void Delete(int index);
  // Removes the first occurrence; its former index, or -1.
  int Remove(void* item);
  // Removes the first occurrence without deleting it (lnExtracted).
  void* Extract(void* item);
  int IndexOf(void* item) const;
  void Exchange(int index1, int index2);
  void Move(int curIndex, int newIndex);
  // Removes every null item.
  void Pack();
  virtual void Clear();
  void* First() const { return Get(0); }
  void* Last() const { return Get(Count() - 1); }

  int Count() const { return static_cast<int>(items_.size()); }
  // Growing adds null items; shrinking deletes the items beyond.
  void SetCount(int count);
  int Capacity() const { return capacity_; }
  void SetCapacity(int capacity);
  void* Get(int index) const;
  void* Items(int index) const { return Get(index); }
  void Put(int index, void* item);
  // A stable sort: items that compare equal keep their order.
  void Sort(const TListSortCompare& compare);
  const std::vector<void*>& List() const { return items_; }

 protected:
  // Runs after an item was added, and before its removal is final; a list
  // that owns its items frees them here.
  virtual void Notify(void* item, TListNotification action);
  [[noreturn]] static void Error(const char* msg, int data);

 private:
  void CheckIndex(int index) const;
  std::vector<void*> items_;
  int capacity_ = 0;
};

// A list of objects that frees them when they leave it, while OwnsObjects.
class TObjectList : public TList {
  CLASSLIB_CLASS(TObjectList, TList)

 public:
  explicit TObjectList(bool ownsObjects = true) : OwnsObjects(ownsObjects) {}
  ~TObjectList() override;

  int Add(TObject* obj) { return TList::Add(obj); }
  void Insert(int index, TObject* obj) { TList::Insert(index, obj); }
  int Remove(TObject* obj) { return TList::Remove(obj); }
  TObject* Extract(TObject* obj) { return static_cast<TObject*>(TList::Extract(obj)); }
  int IndexOf(TObject* obj) const { return TList::IndexOf(obj); }
  TObject* Get(int index) const { return static_cast<TObject*>(TList::Get(index)); }
  TObject* Items(int index) const { return Get(index); }
  void Put(int index, TObject* obj) { TList::Put(index, obj); }

  bool OwnsObjects;

 protected:
  void Notify(void* item, TListNotification action) override;
};

// ---------------------------------------------------------------------------
// TStrings: the abstract string list. A descendant implements the core (Get,
// GetCount, Insert, Delete, Clear, and where it keeps them Put, GetObject,
// PutObject, SetUpdateState); everything else is built on it.

inline constexpr const char* sLineBreak = "\r\n";

class TStrings : public TPersistent {
  CLASSLIB_CLASS(TStrings, TPersistent)

 public:
  ~TStrings() override = default;

  // The core.
  virtual std::string Get(int index) const = 0;
  virtual int GetCount() const = 0;
  virtual void Insert(int index, const std::string& s) = 0;
  virtual void Delete(int index) = 0;
  virtual void Clear() = 0;
  // Replaces the text of an item and keeps its object.
  virtual void Put(int index, const std::string& s);
  virtual TObject* GetObject(int index) const;
  virtual void PutObject(int index, TObject* obj);
  virtual int GetCapacity() const { return GetCount(); }
  virtual void SetCapacity(int) {}

  int Count() const { return GetCount(); }
  std::string Strings(int index) const { return Get(index); }
  std::string operator[](int index) const { return Get(index); }
  TObject* Objects(int index) const { return GetObject(index); }
  int Capacity() const { return GetCapacity(); }

  virtual int Add(const std::string& s);
  virtual int AddObject(const std::string& s, TObject* obj);
  virtual void InsertObject(int index, const std::string& s, TObject* obj);
  void Append(const std::string& s) { Add(s); }
  virtual void AddStrings(const TStrings& strings);
  virtual void Move(int curIndex, int newIndex);
  virtual void Exchange(int index1, int index2);
  // Without regard to case unless a descendant says otherwise (CompareStrings).
  virtual int IndexOf(std::string_view s) const;
  virtual int IndexOfName(std::string_view name) const;
  int IndexOfObject(const TObject* obj) const;
  bool Equals(const TStrings& strings) const;

  // Nested updates: the list reports its changes once, at the last EndUpdate.
  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return updateCount_; }

  void Assign(TPersistent* source) override;

  // Every item followed by CR LF. Setting splits at CR LF, LF or CR.
  virtual std::string GetText() const;
  virtual void SetText(std::string_view text);
  // Items joined by Delimiter; items holding blanks, control characters, the
  // delimiter or the quote are quoted with QuoteChar (doubled inside).
  std::string GetDelimitedText() const;
  // Splits: characters 1..32 before an item are skipped; a quoted item takes
  // doubled quotes; an unquoted item ends at a character 0..32 or at the
  // delimiter; after an item, blanks and one delimiter with its blanks are
  // skipped.
  void SetDelimitedText(std::string_view text);
  // The delimited text with "," and '"'.
  std::string GetCommaText() const;
  void SetCommaText(std::string_view text);

  // name=value items: the name is the text before the first separator.
  std::string Names(int index) const;
  std::string Values(std::string_view name) const;
  // An empty value deletes the item; a new name adds one.
  void SetValue(std::string_view name, std::string_view value);
  std::string ValueFromIndex(int index) const;
  void SetValueFromIndex(int index, std::string_view value);

  void LoadFromFile(const std::string& fileName);
  void SaveToFile(const std::string& fileName) const;
  void LoadFromStream(class TStream& stream);
  void SaveToStream(class TStream& stream) const;

  char Delimiter = ',';
  char QuoteChar = '"';
  char NameValueSeparator = '=';

 protected:
  // Runs with true at the first BeginUpdate and with false at the last EndUpdate.
  virtual void SetUpdateState(bool updating);
  virtual int CompareStrings(std::string_view s1, std::string_view s2) const;
  [[noreturn]] static void Error(const char* msg, int data);

 private:
  std::string DelimitedText(char delimiter, char quote) const;
  void SplitDelimited(std::string_view text, char delimiter, char quote);
  int updateCount_ = 0;
};

// ---------------------------------------------------------------------------
// TStringList

enum TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList;
// < 0, 0, > 0 as item index1 sorts before, with or after item index2.
using TStringListSortCompare = std::function<int(TStringList* List, int Index1, int Index2)>;

class TStringList : public TStrings {
  CLASSLIB_CLASS(TStringList, TStrings)

 public:
  TStringList() = default;
  ~TStringList() override;

  std::string Get(int index) const override;
  int GetCount() const override { return static_cast<int>(items_.size()); }
  void Insert(int index, const std::string& s) override;
  void Delete(int index) override;
  void Clear() override;
  void Put(int index, const std::string& s) override;
  TObject* GetObject(int index) const override;
  void PutObject(int index, TObject* obj) override;
  int GetCapacity() const override { return capacity_; }
  void SetCapacity(int capacity) override;

  // In a sorted list, Add puts the item in its place and obeys Duplicates.
  int Add(const std::string& s) override;
  int AddObject(const std::string& s, TObject* obj) override;
  void Exchange(int index1, int index2) override;
  int IndexOf(std::string_view s) const override;
  // Binary search of a sorted list: whether `s` is there, and the index of
  // the first match or where it would go.
  virtual bool Find(std::string_view s, int& index) const;
  virtual void Sort();
  virtual void CustomSort(const TStringListSortCompare& compare);

  bool Sorted() const { return sorted_; }
  void SetSorted(bool value);
  bool CaseSensitive() const { return caseSensitive_; }
  void SetCaseSensitive(bool value);

  TDuplicates Duplicates = dupIgnore;
  // Items' objects are freed with their items.
  bool OwnsObjects = false;
  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

 protected:
  void SetUpdateState(bool updating) override;
  int CompareStrings(std::string_view s1, std::string_view s2) const override;
  virtual void Changed();
  virtual void Changing();
  virtual void InsertItem(int index, const std::string& s, TObject* obj);

 private:
  struct Item {
    std::string Text;
    TObject* Object = nullptr;
  };
  void CheckIndex(int index) const;
  std::vector<Item> items_;
  int capacity_ = 0;
  bool sorted_ = false;
  bool caseSensitive_ = false;
};

// ---------------------------------------------------------------------------
// Streams

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream : public TObject {
 public:
  // As many bytes as are there, up to count; 0 at the end.
  virtual int Read(void* buffer, int count) = 0;
  virtual int Write(const void* buffer, int count) = 0;
  // The new position.
  virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;

  // Exactly count bytes, or EReadError "Stream read error" / EWriteError.
  void ReadBuffer(void* buffer, int count);
  void WriteBuffer(const void* buffer, int count);
  // Copies count bytes from source's position; count 0 copies the whole
  // source from its start. The number of bytes copied.
  std::int64_t CopyFrom(TStream& source, std::int64_t count);

  std::int64_t Position() { return Seek(0, soCurrent); }
  void SetPosition(std::int64_t pos) { Seek(pos, soBeginning); }
  std::int64_t Size() { return GetSize(); }
  virtual std::int64_t GetSize();
  virtual void SetSize(std::int64_t newSize);
};

// A stream over a file handle that someone else opened and closes.
class THandleStream : public TStream {
 public:
  explicit THandleStream(THandle handle) : handle_(handle) {}
  int Read(void* buffer, int count) override;
  int Write(const void* buffer, int count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  void SetSize(std::int64_t newSize) override;
  THandle Handle() const { return handle_; }

 protected:
  THandle handle_;
};

// fmCreate (optionally with a share mode), or fmOpenRead / fmOpenWrite /
// fmOpenReadWrite with a share mode. Raises EFCreateError / EFOpenError with
// the file's name and the system's reason.
class TFileStream : public THandleStream {
 public:
  TFileStream(const std::string& fileName, unsigned mode);
  ~TFileStream() override;
  const std::string FileName;
};

// A file that takes the place of `fileName` only once it is whole: written
// under a temporary name in the same folder, flushed to the disk and moved
// over the old file by Commit. A save that fails half-way, or a stream
// destroyed without Commit, leaves the old file as it was and removes the
// temporary one. Raises EFCreateError like TFileStream.
class TSafeFileStream : public THandleStream {
 public:
  explicit TSafeFileStream(const std::string& fileName);
  ~TSafeFileStream() override;
  // Raises EWriteError when the bytes cannot be flushed, EFCreateError when
  // the file cannot take its name.
  void Commit();
  const std::string FileName;
  const std::string TempName;

 private:
  bool committed_ = false;
};

// A stream over memory that it does not own (SetPointer).
class TCustomMemoryStream : public TStream {
 public:
  int Read(void* buffer, int count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  std::int64_t GetSize() override { return size_; }
  void* Memory() const { return memory_; }
  void SaveToStream(TStream& stream);
  void SaveToFile(const std::string& fileName);

 protected:
  void SetPointer(void* ptr, std::int64_t size);
  char* memory_ = nullptr;
  std::int64_t size_ = 0;
  std::int64_t position_ = 0;
};

class TMemoryStream : public TCustomMemoryStream {
 public:
  int Write(const void* buffer, int count) override;
  void SetSize(std::int64_t newSize) override;
  void Clear();
  void LoadFromStream(TStream& stream);
  void LoadFromFile(const std::string& fileName);

 private:
  std::vector<char> data_;
};

// A stream over a string, DataString.
class TStringStream : public TStream {
 public:
  explicit TStringStream(std::string_view s = {}) : data_(s) {}
  int Read(void* buffer, int count) override;
  int Write(const void* buffer, int count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  void SetSize(std::int64_t newSize) override;
  // Up to count characters from the position.
  std::string ReadString(int count);
  void WriteString(std::string_view s) { Write(s.data(), static_cast<int>(s.size())); }
  const std::string& DataString() const { return data_; }

 private:
  std::string data_;
  std::int64_t position_ = 0;
};

// ---------------------------------------------------------------------------
// Resources

// A resource type by number (RT_RCDATA) or by name.
inline constexpr std::uintptr_t RT_RCDATA_TYPE = 10;

// The module whose resources stand in for `instance`: the instance itself
// until the program installs a language module. The component layer's
// resource module sets the hook.
using TFindResourceHInstanceHook = THandle (*)(THandle instance);
void SetFindResourceHInstanceHook(TFindResourceHInstanceHook hook);
THandle FindResourceHInstance(THandle instance);
// The program's own module (its HInstance).
THandle MainInstance();

class EResNotFound : public Exception {
 public:
  using Exception::Exception;
};

// A read-only stream over a resource of a module, by name ("TFMAIN",
// "#123") and type. Raises EResNotFound "Resource <name> not found".
class TResourceStream : public TCustomMemoryStream {
 public:
  TResourceStream(THandle instance, std::string_view resName, std::uintptr_t resType = RT_RCDATA_TYPE);
  TResourceStream(THandle instance, std::string_view resName, std::string_view resType);
  // From the resource module of the program (FindResourceHInstance(MainInstance())).
  explicit TResourceStream(std::string_view resName);
  int Write(const void* buffer, int count) override;
};

}  // namespace classlib
