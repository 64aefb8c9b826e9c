#include "ab_entry.h"

#include "ab_CategoryObj.h"
#include "gen_misc.h"
#include "gen_strings.h"

namespace dialora {

using namespace classlib;

bool FirstNameFirst = false;
bool DateIsLong = true;

namespace {

// The index of a field code, -1 for a text that is none (no exception: the
// display paths ask for codes that may come from stored settings).
int FindFieldCode(const std::string& code) {
  for (int i = 0; i < FieldCount; ++i)
    if (FieldCodes[i] == code) return i;
  return -1;
}

std::string LongDate(TDateTime value) { return FormatDateTime("dddddd", value); }

}  // namespace

// --- TEntry -----------------------------------------------------------------

TEntry::TEntry() : TEntry(Now()) {}

TEntry::TEntry(TDateTime defaultDate) : Birthday(defaultDate), Anniversary(defaultDate) {}

TEntry::~TEntry() {
  if (FOwner) FOwner->EntryFreed(this);
}

void TEntry::Assign(const TEntry* source) {
  if (!source) return;
  Text = source->Text;
  CategoryID = source->CategoryID;
  HasBirthday = source->HasBirthday;
  Birthday = source->Birthday;
  HasAnniversary = source->HasAnniversary;
  Anniversary = source->Anniversary;
  LinkedFile = source->LinkedFile;
  Bold = source->Bold;
  DisplayBy = source->DisplayBy;
  Memo.Clear();
  Memo.AddStrings(source->Memo);
  Custom = source->Custom;
}

std::string TEntry::GetField(int field) const {
  if (field >= 0 && field < TextFieldCount) return Text[field];
  if (field >= fiCustom1 && field <= fiCustom5) return Custom[field - fiCustom1];
  switch (field) {
    case fiMemo: return Memo.GetText();
    case fiCategory: return IntToStr(CategoryID);
    case fiBirthday: return DateToStr(Birthday);
    case fiAnniversary: return DateToStr(Anniversary);
    case fiFile: return LinkedFile;
    default: return "";
  }
}

void TEntry::SetField(int field, const std::string& text) {
  if (field >= 0 && field < TextFieldCount) {
    Text[field] = text;
  } else if (field >= fiCustom1 && field <= fiCustom5) {
    Custom[field - fiCustom1] = text;
  } else if (field == fiMemo) {
    Memo.SetText(text);
  } else if (field == fiCategory) {
    CategoryID = StrToInt(text);
  } else if (field == fiBirthday || field == fiAnniversary) {
    TDateTime value;
    if (TryStrToDate(text, value)) (field == fiBirthday ? Birthday : Anniversary) = value;
  }
}

std::string TEntry::GetFieldText(const std::string& code) const {
  const int field = FindFieldCode(code);
  switch (field) {
    case -1: return "";
    case fiCategory: return CategoryList->GetCategoryName(CategoryID);
    case fiBirthday:
      return HasBirthday ? (DateIsLong ? LongDate(Birthday) : DateToStr(Birthday)) : "";
    case fiAnniversary:
      return HasAnniversary ? (DateIsLong ? LongDate(Anniversary) : DateToStr(Anniversary)) : "";
    default: return GetField(field);
  }
}

std::string TEntry::GetFieldByName(const std::string& name) const {
  for (int field = 0; field < FieldCount; ++field) {
    if (FieldNames[field] != name) continue;
    if (field == fiBirthday) return LongDate(Birthday);
    if (field == fiAnniversary) return LongDate(Anniversary);
    return GetFieldText(FieldCodes[field]);
  }
  return "";
}

namespace {

// Trims as Trim does, without a copy.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

std::string JoinedNames(std::string_view a, std::string_view b) {
  std::string names;
  names.reserve(a.size() + 1 + b.size());
  names.append(a).append(1, ' ').append(b);
  return names;
}

}  // namespace

// The texts are read as views: a book read from its file would otherwise
// make a string of its own of four texts an entry the first time its tree
// is filled, and free them again with the book.
std::string TEntry::GetDisplayName(bool firstNameFirst) const {
  const std::string_view first = Text[fiFirstName].View();
  const std::string_view last = Text[fiLastName].View();
  const std::string_view nick = Text[fiNickname].View();
  const std::string_view company = Text[fiCompany].View();
  const std::string names = firstNameFirst ? JoinedNames(first, last) : JoinedNames(last, first);
  const bool noNames = Trimmed(names).empty();
  std::string_view result;
  switch (DisplayBy) {
    case 0: result = !noNames ? std::string_view(names) : !nick.empty() ? nick : company; break;
    case 1: result = !nick.empty() ? nick : !noNames ? std::string_view(names) : company; break;
    case 2: result = !company.empty() ? company : !noNames ? std::string_view(names) : nick; break;
    default: break;
  }
  return std::string(Trimmed(result));
}

std::string TEntry::GetRealName() const {
  const std::string names = JoinedNames(Text[fiFirstName].View(), Text[fiLastName].View());
  if (!Trimmed(names).empty()) return std::string(Trimmed(names));
  return std::string(Trimmed(!Text[fiNickname].empty() ? Text[fiNickname].View() : Text[fiCompany].View()));
}

void TEntry::SetCustom(int index, const std::string& text) {
  if (index >= 0 && index < CustomFieldCount) Custom[index] = text;
}

// --- TQuickItemList -----------------------------------------------------------

TQuickItemList::~TQuickItemList() { ClearItems(); }

TQuickItem* TQuickItemList::GetItem(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return static_cast<TQuickItem*>(Get(index));
}

int TQuickItemList::AddItem(TQuickItem* item) { return Add(item); }

void TQuickItemList::DeleteItem(int index) {
  TQuickItem* item = GetItem(index);
  Delete(index);
  delete item;
}

void TQuickItemList::RemoveEntry(const TEntry* entry) {
  for (int i = Count() - 1; i >= 0; --i)
    if (GetItem(i)->Entry == entry) DeleteItem(i);
}

void TQuickItemList::ClearItems() {
  for (int i = 0; i < Count(); ++i) delete GetItem(i);
  TList::Clear();
}

int CompareQuickItems(void* item1, void* item2) {
  const auto* a = static_cast<TQuickItem*>(item1);
  const auto* b = static_cast<TQuickItem*>(item2);
  return AnsiCompareText(a->Entry->GetDisplayName(FirstNameFirst),
                         b->Entry->GetDisplayName(FirstNameFirst));
}

// --- TEntryList ---------------------------------------------------------------

TEntryList::TEntryList() : Created(Now()), Modified(Created), FieldOrder(DefaultFieldOrder) {
  for (int i = 0; i < CustomFieldCount; ++i) CustomFieldNames[i] = Format("Custom %d", {i + 1});
}

TEntryList::~TEntryList() { FreeEntries(); }

TEntry* TEntryList::GetEntry(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return static_cast<TEntry*>(Get(index));
}

int TEntryList::AddEntry(TEntry* entry) {
  if (!entry) return -1;
  entry->FOwner = this;
  const int index = Add(entry);
  SetModified(true);
  return index;
}

// The reader's append: no events, the load clears IsModified at its end.
void TEntryList::AddEntryLoaded(TEntry* entry) {
  entry->FOwner = this;
  Add(entry);
}

void TEntryList::DeleteEntry(int index) {
  SetModified(true);
  TEntry* entry = GetEntry(index);
  TList::Delete(index);  // raises the list index error for an index outside
  QuickDial.RemoveEntry(entry);
  QuickEmail.RemoveEntry(entry);
  entry->FOwner = nullptr;
  delete entry;
}

void TEntryList::EntryFreed(TEntry* entry) {
  QuickDial.RemoveEntry(entry);
  QuickEmail.RemoveEntry(entry);
  if (const int index = IndexOf(entry); index >= 0) TList::Delete(index);
}

void TEntryList::FreeEntries() {
  // Every entry goes, so the quick lists go whole instead of item by item.
  QuickDial.ClearItems();
  QuickEmail.ClearItems();
  // Last first: the memory goes back in the reverse of the order the reader
  // took it, which the allocator merges at once instead of sorting later.
  for (int i = Count() - 1; i >= 0; --i) {
    TEntry* entry = GetEntry(i);
    entry->FOwner = nullptr;
    delete entry;
  }
  TList::Clear();
}

void TEntryList::Clear() {
  FreeEntries();
  Comment.clear();
  AreaCode.clear();
  EntryTally = 0;
  Encrypted = false;
  EncryptMethod = 0;
  IsModified = false;
  Created = Now();
  Modified = Created;
}

void TEntryList::SetComment(const std::string& text) {
  Comment = text;
  IsModified = true;
}

void TEntryList::SetEncrypted(bool value) {
  if (value == Encrypted) return;
  Encrypted = value;
  if (value && EncryptMethod == 0) EncryptMethod = 1;
  if (!value) EncryptMethod = 0;
  IsModified = true;
}

void TEntryList::SetEncryptMethod(std::uint8_t value) {
  if (value == EncryptMethod) return;
  EncryptMethod = value;
  IsModified = true;
}

void TEntryList::SetFieldOrder(const std::string& text) {
  FieldOrder = text;
  ValidateFieldOrder();
  SetModified(true);
}

bool TEntryList::ValidateFieldOrder() {
  bool valid = !FieldOrder.empty() && FieldOrder.size() % 2 == 0;
  for (char c : FieldOrder)
    valid = valid && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'));
  if (valid) return true;
  FieldOrder = DefaultFieldOrder;
  ShowRecordsMessage("WARNING: FieldSet integrity breech; compensated.", TMessageKind::Warning,
                     TMessageButtons::OK);
  return false;
}

void TEntryList::SetCustomFieldName(int index, const std::string& name) {
  if (index >= 0 && index < CustomFieldCount) CustomFieldNames[index] = name;
}

void TEntryList::SetCustomFieldNames(const std::string& text) {
  TStringList parts;
  SplitQuoted(parts, text, '|');
  for (int i = 0; i < CustomFieldCount && i < parts.Count(); ++i) CustomFieldNames[i] = parts[i];
}

std::string TEntryList::GetCustomFieldNames() const {
  // Quoted where needed, so that SetCustomFieldNames gives back the same names.
  std::string result;
  for (int i = 0; i < CustomFieldCount; ++i) {
    if (i > 0) result += '|';
    result += QuoteItem(CustomFieldNames[i], '|');
  }
  return result;
}

void TEntryList::SetModified(bool value) {
  if (value == IsModified) return;
  bool allow = true;
  if (OnChanging) OnChanging(this, allow);
  if (allow) IsModified = value;
  if (OnChange) OnChange(this);
}

void TEntryList::RebuildQuickLists() {
  QuickDial.ClearItems();
  QuickEmail.ClearItems();
  for (int i = 0; i < Count(); ++i) {
    TEntry* entry = GetEntry(i);
    if (entry->QuickFields.Empty()) continue;
    for (int field = 0; field < FieldCount; ++field) {
      if (!entry->QuickFields.Contains(field)) continue;
      switch (field) {
        case fiHomePhone: case fiOfficePhone: case fiMobile: case fiPager:
          if (QuickDial.Count() < QuickDial.MaxCount)
            QuickDial.AddItem(new TQuickItem(entry, std::uint8_t(field)));
          break;
        case fiHomeEmail: case fiOfficeEmail: case fiURL:
          if (QuickEmail.Count() < QuickEmail.MaxCount)
            QuickEmail.AddItem(new TQuickItem(entry, std::uint8_t(field)));
          break;
        default:
          entry->QuickFields.Exclude(field);
      }
    }
  }
  QuickDial.Sort(CompareQuickItems);
  QuickEmail.Sort(CompareQuickItems);
}

}  // namespace dialora
