#include "classlib/Classes.h"

#include <algorithm>

namespace classlib {

CLASSLIB_DESCRIBE(TList, c) {}
CLASSLIB_DESCRIBE(TObjectList, c) {}
CLASSLIB_DESCRIBE(TStrings, c) {}
CLASSLIB_DESCRIBE(TStringList, c) {}

// ---------------------------------------------------------------------------
// Sorting

namespace {

// A stable merge sort that stays inside its buffers whatever the comparison
// answers: a handler that compares inconsistently gets some order, never a
// crash. `before(a, b)` is true when a must come before b.
template <class T, class Before>
void StableSort(std::vector<T>& v, Before before) {
  std::vector<T> tmp(v.size());
  for (size_t width = 1; width < v.size(); width *= 2) {
    for (size_t lo = 0; lo < v.size(); lo += 2 * width) {
      const size_t mid = std::min(lo + width, v.size());
      const size_t hi = std::min(lo + 2 * width, v.size());
      size_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi) tmp[k++] = before(v[j], v[i]) ? v[j++] : v[i++];
      while (i < mid) tmp[k++] = v[i++];
      while (j < hi) tmp[k++] = v[j++];
    }
    v.swap(tmp);
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// TList

TList::~TList() { Clear(); }

void TList::Error(const char* msg, int data) { throw EListError(msg, {data}); }

void TList::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) Error(SListIndexError, index);
}

int TList::Add(void* item) {
  const int index = Count();
  Insert(index, item);
  return index;
}

void TList::Insert(int index, void* item) {
  if (index < 0 || index > Count()) Error(SListIndexError, index);
  if (Count() == capacity_) {
    // Grow in steps, like the capacity the callers reserve.
    const int delta = capacity_ > 64 ? capacity_ / 4 : (capacity_ > 8 ? 16 : 4);
    SetCapacity(std::min(capacity_ + delta, MaxListSize));
  }
  items_.insert(items_.begin() + index, item);
  if (item) Notify(item, lnAdded);
}

void TList::Delete(int index) {
  CheckIndex(index);
  void* item = items_[index];
  items_.erase(items_.begin() + index);
  if (item) Notify(item, lnDeleted);
}

int TList::Remove(void* item) {
  const int index = IndexOf(item);
  if (index >= 0) Delete(index);
  return index;
}

void* TList::Extract(void* item) {
  const int index = IndexOf(item);
  if (index < 0) return nullptr;
  items_.erase(items_.begin() + index);
  Notify(item, lnExtracted);
  return item;
}

int TList::IndexOf(void* item) const {
  const auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TList::Exchange(int index1, int index2) {
  CheckIndex(index1);
  CheckIndex(index2);
  std::swap(items_[index1], items_[index2]);
}

void TList::Move(int curIndex, int newIndex) {
  if (curIndex == newIndex) return;
  CheckIndex(curIndex);
  CheckIndex(newIndex);
  void* item = items_[curIndex];
  items_.erase(items_.begin() + curIndex);
  items_.insert(items_.begin() + newIndex, item);
}

void TList::Pack() { items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end()); }

void TList::Clear() {
  SetCount(0);
  SetCapacity(0);
}

void TList::SetCount(int count) {
  if (count < 0 || count > MaxListSize) Error(SListCountError, count);
  if (count > capacity_) SetCapacity(count);
  if (count > Count()) {
    items_.resize(count, nullptr);
    return;
  }
  while (Count() > count) Delete(Count() - 1);
}

void TList::SetCapacity(int capacity) {
  if (capacity < Count() || capacity > MaxListSize) Error(SListCapacityError, capacity);
  capacity_ = capacity;
  if (capacity < static_cast<int>(items_.capacity()) / 2) items_.shrink_to_fit();
  items_.reserve(capacity);
}

void* TList::Get(int index) const {
  CheckIndex(index);
  return items_[index];
}

void TList::Put(int index, void* item) {
  CheckIndex(index);
  void* old = items_[index];
  if (old == item) return;
  items_[index] = item;
  if (old) Notify(old, lnDeleted);
  if (item) Notify(item, lnAdded);
}

void TList::Sort(const TListSortCompare& compare) {
  StableSort(items_, [&](void* a, void* b) { return compare(a, b) < 0; });
}

void TList::Notify(void*, TListNotification) {}

TObjectList::~TObjectList() { Clear(); }

void TObjectList::Notify(void* item, TListNotification action) {
  if (OwnsObjects && action == lnDeleted) static_cast<TObject*>(item)->Free();
  TList::Notify(item, action);
}

// ---------------------------------------------------------------------------
// TStrings

void TStrings::Error(const char* msg, int data) { throw EStringListError(msg, {data}); }

void TStrings::Put(int index, const std::string& s) {
  TObject* obj = GetObject(index);
  BeginUpdate();
  Delete(index);
  InsertObject(index, s, obj);
  EndUpdate();
}

TObject* TStrings::GetObject(int) const { return nullptr; }
void TStrings::PutObject(int, TObject*) {}

int TStrings::Add(const std::string& s) {
  const int index = GetCount();
  Insert(index, s);
  return index;
}

int TStrings::AddObject(const std::string& s, TObject* obj) {
  const int index = Add(s);
  PutObject(index, obj);
  return index;
}

void TStrings::InsertObject(int index, const std::string& s, TObject* obj) {
  Insert(index, s);
  PutObject(index, obj);
}

void TStrings::AddStrings(const TStrings& strings) {
  BeginUpdate();
  const int n = strings.GetCount();
  for (int i = 0; i < n; ++i) AddObject(strings.Get(i), strings.GetObject(i));
  EndUpdate();
}

void TStrings::Move(int curIndex, int newIndex) {
  if (curIndex == newIndex) return;
  BeginUpdate();
  const std::string s = Get(curIndex);
  TObject* obj = GetObject(curIndex);
  Delete(curIndex);
  InsertObject(newIndex, s, obj);
  EndUpdate();
}

void TStrings::Exchange(int index1, int index2) {
  BeginUpdate();
  const std::string s = Get(index1);
  TObject* obj = GetObject(index1);
  Put(index1, Get(index2));
  PutObject(index1, GetObject(index2));
  Put(index2, s);
  PutObject(index2, obj);
  EndUpdate();
}

int TStrings::CompareStrings(std::string_view s1, std::string_view s2) const { return AnsiCompareText(s1, s2); }

int TStrings::IndexOf(std::string_view s) const {
  const int n = GetCount();
  for (int i = 0; i < n; ++i)
    if (CompareStrings(Get(i), s) == 0) return i;
  return -1;
}

int TStrings::IndexOfName(std::string_view name) const {
  const int n = GetCount();
  for (int i = 0; i < n; ++i) {
    const std::string s = Get(i);
    const size_t sep = s.find(NameValueSeparator);
    if (sep != std::string::npos && CompareStrings(std::string_view(s).substr(0, sep), name) == 0) return i;
  }
  return -1;
}

int TStrings::IndexOfObject(const TObject* obj) const {
  const int n = GetCount();
  for (int i = 0; i < n; ++i)
    if (GetObject(i) == obj) return i;
  return -1;
}

bool TStrings::Equals(const TStrings& strings) const {
  const int n = GetCount();
  if (n != strings.GetCount()) return false;
  for (int i = 0; i < n; ++i)
    if (Get(i) != strings.Get(i)) return false;
  return true;
}

void TStrings::BeginUpdate() {
  if (updateCount_ == 0) SetUpdateState(true);
  ++updateCount_;
}

void TStrings::EndUpdate() {
  if (updateCount_ == 0) return;
  if (--updateCount_ == 0) SetUpdateState(false);
}

void TStrings::SetUpdateState(bool) {}

void TStrings::Assign(TPersistent* source) {
  if (auto* strings = dynamic_cast<TStrings*>(source)) {
    if (strings == this) return;
    BeginUpdate();
    Clear();
    Delimiter = strings->Delimiter;
    QuoteChar = strings->QuoteChar;
    NameValueSeparator = strings->NameValueSeparator;
    AddStrings(*strings);
    EndUpdate();
    return;
  }
  TPersistent::Assign(source);
}

std::string TStrings::GetText() const {
  std::string r;
  const int n = GetCount();
  for (int i = 0; i < n; ++i) {
    r += Get(i);
    r += sLineBreak;
  }
  return r;
}

void TStrings::SetText(std::string_view text) {
  BeginUpdate();
  Clear();
  size_t i = 0;
  while (i < text.size()) {
    const size_t end = text.find_first_of("\r\n", i);
    if (end == std::string_view::npos) {
      Add(std::string(text.substr(i)));
      break;
    }
    Add(std::string(text.substr(i, end - i)));
    i = end + 1;
    if (text[end] == '\r' && i < text.size() && text[i] == '\n') ++i;
  }
  EndUpdate();
}

std::string TStrings::DelimitedText(char delimiter, char quote) const {
  const int n = GetCount();
  if (n == 1 && Get(0).empty()) return std::string(2, quote);
  std::string r;
  for (int i = 0; i < n; ++i) {
    const std::string s = Get(i);
    const bool needsQuotes = std::any_of(s.begin(), s.end(), [&](char c) {
      return static_cast<unsigned char>(c) <= ' ' || c == quote || c == delimiter;
    });
    if (i > 0) r += delimiter;
    r += needsQuotes ? AnsiQuotedStr(s, quote) : s;
  }
  return r;
}

void TStrings::SplitDelimited(std::string_view text, char delimiter, char quote) {
  // The text ends at a NUL, as the class library's text always did.
  text = text.substr(0, text.find('\0'));
  auto isBlank = [](char c) { return c != '\0' && static_cast<unsigned char>(c) <= ' '; };
  BeginUpdate();
  Clear();
  size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  while (i < text.size()) {
    if (text[i] == quote) {
      std::string_view rest = text.substr(i);
      Add(AnsiExtractQuotedStr(rest, quote));
      i = text.size() - rest.size();
    } else {
      const size_t start = i;
      while (i < text.size() && static_cast<unsigned char>(text[i]) > ' ' && text[i] != delimiter) ++i;
      Add(std::string(text.substr(start, i - start)));
    }
    while (i < text.size() && isBlank(text[i])) ++i;
    if (i < text.size() && text[i] == delimiter) {
      ++i;
      while (i < text.size() && isBlank(text[i])) ++i;
    }
  }
  EndUpdate();
}

std::string TStrings::GetDelimitedText() const { return DelimitedText(Delimiter, QuoteChar); }
void TStrings::SetDelimitedText(std::string_view text) { SplitDelimited(text, Delimiter, QuoteChar); }
std::string TStrings::GetCommaText() const { return DelimitedText(',', '"'); }
void TStrings::SetCommaText(std::string_view text) { SplitDelimited(text, ',', '"'); }

std::string TStrings::Names(int index) const {
  const std::string s = Get(index);
  const size_t sep = s.find(NameValueSeparator);
  return sep == std::string::npos ? std::string() : s.substr(0, sep);
}

std::string TStrings::Values(std::string_view name) const {
  const int index = IndexOfName(name);
  return index < 0 ? std::string() : ValueFromIndex(index);
}

void TStrings::SetValue(std::string_view name, std::string_view value) {
  const int index = IndexOfName(name);
  if (value.empty()) {
    if (index >= 0) Delete(index);
    return;
  }
  std::string line(name);
  line += NameValueSeparator;
  line += value;
  if (index < 0) Add(line);
  else Put(index, line);
}

std::string TStrings::ValueFromIndex(int index) const {
  const std::string s = Get(index);
  const size_t sep = s.find(NameValueSeparator);
  return sep == std::string::npos ? std::string() : s.substr(sep + 1);
}

void TStrings::SetValueFromIndex(int index, std::string_view value) {
  if (value.empty()) {
    if (index >= 0) Delete(index);
    return;
  }
  if (index < 0) index = Add("");
  Put(index, Names(index) + NameValueSeparator + std::string(value));
}

void TStrings::LoadFromFile(const std::string& fileName) {
  TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(stream);
}

void TStrings::SaveToFile(const std::string& fileName) const {
  TFileStream stream(fileName, fmCreate);
  SaveToStream(stream);
}

void TStrings::LoadFromStream(TStream& stream) {
  const std::int64_t size = stream.Size() - stream.Position();
  std::string text(static_cast<size_t>(std::max<std::int64_t>(size, 0)), '\0');
  stream.ReadBuffer(text.data(), static_cast<int>(text.size()));
  SetText(text);
}

void TStrings::SaveToStream(TStream& stream) const {
  const std::string text = GetText();
  stream.WriteBuffer(text.data(), static_cast<int>(text.size()));
}

// ---------------------------------------------------------------------------
// TStringList

TStringList::~TStringList() {
  OnChange = nullptr;
  OnChanging = nullptr;
  if (OwnsObjects)
    for (Item& item : items_)
      if (item.Object) item.Object->Free();
}

void TStringList::CheckIndex(int index) const {
  if (index < 0 || index >= GetCount()) Error(SListIndexError, index);
}

std::string TStringList::Get(int index) const {
  CheckIndex(index);
  return items_[index].Text;
}

TObject* TStringList::GetObject(int index) const {
  CheckIndex(index);
  return items_[index].Object;
}

void TStringList::Changed() {
  if (UpdateCount() == 0 && OnChange) OnChange(this);
}

void TStringList::Changing() {
  if (UpdateCount() == 0 && OnChanging) OnChanging(this);
}

void TStringList::SetUpdateState(bool updating) {
  if (updating) Changing();
  else Changed();
}

int TStringList::CompareStrings(std::string_view s1, std::string_view s2) const {
  return caseSensitive_ ? AnsiCompareStr(s1, s2) : AnsiCompareText(s1, s2);
}

void TStringList::InsertItem(int index, const std::string& s, TObject* obj) {
  Changing();
  if (GetCount() == capacity_) SetCapacity(capacity_ + (capacity_ > 64 ? capacity_ / 4 : (capacity_ > 8 ? 16 : 4)));
  items_.insert(items_.begin() + index, Item{s, obj});
  Changed();
}

void TStringList::Insert(int index, const std::string& s) {
  if (sorted_) Error(SSortedListError, 0);
  if (index < 0 || index > GetCount()) Error(SListIndexError, index);
  InsertItem(index, s, nullptr);
}

int TStringList::Add(const std::string& s) { return AddObject(s, nullptr); }

int TStringList::AddObject(const std::string& s, TObject* obj) {
  int index = GetCount();
  if (sorted_ && Find(s, index)) {
    if (Duplicates == dupIgnore) return index;
    if (Duplicates == dupError) Error(SDuplicateString, 0);
  }
  InsertItem(index, s, obj);
  return index;
}

void TStringList::Delete(int index) {
  CheckIndex(index);
  Changing();
  TObject* obj = items_[index].Object;
  items_.erase(items_.begin() + index);
  if (OwnsObjects && obj) obj->Free();
  Changed();
}

void TStringList::Clear() {
  if (items_.empty()) return;
  Changing();
  std::vector<Item> old;
  old.swap(items_);
  capacity_ = 0;
  if (OwnsObjects)
    for (Item& item : old)
      if (item.Object) item.Object->Free();
  Changed();
}

void TStringList::Put(int index, const std::string& s) {
  if (sorted_) Error(SSortedListError, 0);
  CheckIndex(index);
  Changing();
  items_[index].Text = s;
  Changed();
}

void TStringList::PutObject(int index, TObject* obj) {
  CheckIndex(index);
  Changing();
  items_[index].Object = obj;
  Changed();
}

void TStringList::SetCapacity(int capacity) {
  if (capacity < GetCount() || capacity > MaxListSize) Error(SListCapacityError, capacity);
  capacity_ = capacity;
  items_.reserve(capacity);
}

void TStringList::Exchange(int index1, int index2) {
  CheckIndex(index1);
  CheckIndex(index2);
  Changing();
  std::swap(items_[index1], items_[index2]);
  Changed();
}

int TStringList::IndexOf(std::string_view s) const {
  if (!sorted_) return TStrings::IndexOf(s);
  int index;
  return Find(s, index) ? index : -1;
}

bool TStringList::Find(std::string_view s, int& index) const {
  int lo = 0, hi = GetCount() - 1;
  bool found = false;
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    const int c = CompareStrings(items_[mid].Text, s);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) found = true;  // keep looking left for the first match
    }
  }
  index = lo;
  return found;
}

void TStringList::Sort() {
  CustomSort([](TStringList* list, int a, int b) {
    return list->CompareStrings(list->items_[a].Text, list->items_[b].Text);
  });
}

void TStringList::CustomSort(const TStringListSortCompare& compare) {
  if (GetCount() < 2) return;
  // The handler compares items by index, so the list stays as it is while
  // the order is worked out on a list of indexes.
  std::vector<int> order(items_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  StableSort(order, [&](int a, int b) { return compare(this, a, b) < 0; });
  Changing();
  std::vector<Item> sorted;
  sorted.reserve(capacity_);
  for (int i : order) sorted.push_back(std::move(items_[i]));
  items_.swap(sorted);
  Changed();
}

void TStringList::SetSorted(bool value) {
  if (sorted_ == value) return;
  if (value) Sort();
  sorted_ = value;
}

void TStringList::SetCaseSensitive(bool value) {
  if (caseSensitive_ == value) return;
  caseSensitive_ = value;
  if (sorted_) Sort();
}

}  // namespace classlib
