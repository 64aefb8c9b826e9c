#include "ab_CategoryObj.h"

#include <limits>
#include <memory>
#include <set>

#include <classlib/IniFiles.h>
#include <classlib/SysUtils.h>

#include "gen_strings.h"

namespace dialora {

using namespace classlib;

namespace {

constexpr const char* NoneName = "_None_";
constexpr const char* MainSection = "Categories";

// The list lives for the whole run, from before any window exists.
struct TCategoryListInit {
  TCategoryListInit() { CategoryList = new TCategoryList; }
  ~TCategoryListInit() {
    delete CategoryList;
    CategoryList = nullptr;
  }
};

}  // namespace

TCategoryList* CategoryList = nullptr;
static TCategoryListInit categoryListInit;

TCategoryList::TCategoryList() { LoadDefaultCategories(); }

TCategoryList::~TCategoryList() { Clear(); }

TCategory* TCategoryList::FindCategory(std::int32_t id) const {
  for (int i = 0; i < FItems.Count(); ++i)
    if (CategoryAt(i)->ID == id) return CategoryAt(i);
  return CategoryAt(0);
}

std::string TCategoryList::GetCategoryName(std::int32_t id) const {
  const TCategory* category = FindCategory(id);
  return category ? category->Name : std::string();
}

int TCategoryList::IconIndexOfID(std::int32_t id) const {
  const TCategory* category = FindCategory(id);
  return category ? category->IconIndex : -1;
}

TCategory* TCategoryList::CategoryAt(int index) const {
  if (FItems.Count() == 0) return nullptr;
  if (index < 0 || index >= FItems.Count()) index = 0;
  return static_cast<TCategory*>(FItems.Objects(index));
}

TCategory* TCategoryList::CategoryByName(const std::string& name) const {
  return CategoryAt(FItems.IndexOf(name));
}

int TCategoryList::CategoryCount() const { return FItems.Count(); }

int TCategoryList::IndexOfCategory(const TCategory* category) const {
  return FItems.IndexOfObject(const_cast<TCategory*>(category));
}

bool TCategoryList::IsNewCategoryName(const std::string& name) const {
  return !name.empty() && FItems.IndexOf(name) < 0;
}

std::int32_t TCategoryList::NextCategoryID() const {
  std::int32_t highest = 0;
  for (int i = 0; i < FItems.Count(); ++i) highest = std::max(highest, CategoryAt(i)->ID);
  if (highest < std::numeric_limits<std::int32_t>::max()) return highest + 1;
  // A file may hold the highest ID there is: then the lowest free one is taken
  // rather than one past it, which does not exist.
  std::set<std::int32_t> used;
  for (int i = 0; i < FItems.Count(); ++i) used.insert(CategoryAt(i)->ID);
  std::int32_t id = 1;
  while (used.count(id)) ++id;
  return id;
}

int TCategoryList::AddCategory(TCategory* category) {
  return FItems.AddObject(category->Name, category);
}

int TCategoryList::NewCategory(TCategory* category) {
  if (!category || !IsNewCategoryName(category->Name)) return -1;
  const int index = AddCategory(category);
  category->ID = NextCategoryID();
  return index;
}

void TCategoryList::DeleteCategory(int index) {
  if (index < 0 || index >= FItems.Count())
    throw Exception("Could not delete category: Invalid index %d.", {index});
  // The images follow the icon indexes, not the list order (the list may
  // have been reordered): each category whose image comes after the removed
  // one moves down with its image.
  const std::int32_t removed = CategoryAt(index)->IconIndex;
  delete CategoryAt(index);
  FItems.Delete(index);
  for (int i = 0; i < FItems.Count(); ++i)
    if (CategoryAt(i)->IconIndex > removed) --CategoryAt(i)->IconIndex;
}

bool TCategoryList::RenameCategory(std::int32_t id, const std::string& name) {
  if (id < 1) return false;
  for (int i = 1; i < FItems.Count(); ++i) {
    TCategory* category = CategoryAt(i);
    if (category->ID != id) continue;
    FItems.Put(i, name);
    category->Name = name;
    return true;
  }
  return false;
}

void TCategoryList::ExchangeCategories(int index1, int index2) { FItems.Exchange(index1, index2); }

void TCategoryList::ShiftIconIndexes(int fromIndex, int delta) {
  for (int i = std::max(fromIndex, 0); i < FItems.Count(); ++i) CategoryAt(i)->IconIndex += delta;
}

void TCategoryList::Clear() {
  for (int i = 0; i < FItems.Count(); ++i) delete CategoryAt(i);
  FItems.Clear();
}

void TCategoryList::AddNoneCategory() { AddCategory(new TCategory(NoneName, 0, 0)); }

void TCategoryList::LoadDefaultCategories() {
  Clear();
  AddNoneCategory();
  TStringList names;
  SplitQuoted(names,
              "Personal|Information|Emergency|Internet|International|Miscellaneous|Work|"
              "Temporary|Private|Media|Urgent|Business|Family|Technical|Other",
              '|');
  for (int i = 0; i < names.Count(); ++i) AddCategory(new TCategory(names[i], i + 1, i + 1));
}

int TCategoryList::LoadFromFile(const std::string& fileName) {
  if (FileExists(fileName)) {
    TMemIniFile ini(fileName);
    return LoadFromIni(ini);
  }
  Clear();
  AddNoneCategory();
  const std::string older = ChangeFileExt(fileName, ".cat");
  if (!FileExists(older)) return -1;
  TStringList lines;
  lines.LoadFromFile(older);
  for (int i = 0; i < lines.Count(); ++i)
    if (!lines[i].empty()) AddCategory(new TCategory(lines[i], i + 1, i + 1));
  SaveToFile(fileName);
  return CategoryCount();
}

int TCategoryList::LoadFromIni(TCustomIniFile& ini) {
  Clear();
  AddNoneCategory();
  IconFile = ini.ReadString(MainSection, "IconFile", IconFile);
  ini.ReadInteger(MainSection, "Count", 0);  // the sections themselves count
  TStringList sections;
  ini.ReadSections(&sections);
  for (int i = 0; i < sections.Count(); ++i) {
    const std::string& section = sections[i];
    if (section == MainSection) continue;
    const std::string name = ini.ReadString(section, "Name", "");
    if (name.empty()) continue;
    AddCategory(new TCategory(name, ini.ReadInteger(section, "ID", 0), ini.ReadInteger(section, "IconIndex", 0)));
  }
  return CategoryCount();
}

TFormObject ParseCategoryImagesText(const std::string& text) {
  TFormObject tree = ParseFormText(text);
  if (!SameText(tree.ClassName, "TImageList") || !tree.Children.empty())
    throw EReadError("it holds more than an image list");
  return tree;
}

int TCategoryList::SaveToFile(const std::string& fileName) {
  // The new file is written whole beside the old one first; the old one is
  // copied to the backup (replacing an older one), and the new one takes its
  // name in one step, so at every moment the old or the new file is there.
  const std::string fresh = fileName + ".~new";
  DeleteFile(fresh);
  {
    TMemIniFile ini(fresh);
    ini.WriteInteger(MainSection, "Count", CategoryCount() - 1);
    ini.WriteString(MainSection, "IconFile", IconFile);
    for (int i = 1; i < CategoryCount(); ++i) {
      const TCategory* category = CategoryAt(i);
      const std::string section = Format("Category %d", {i});
      ini.WriteString(section, "Name", category->Name);
      ini.WriteInteger(section, "ID", category->ID);
      ini.WriteInteger(section, "IconIndex", category->IconIndex);
    }
    ini.UpdateFile();
  }
  auto replace = [&](const std::string& from, const std::string& to) {
    if (ReplaceFile(from, to)) return;
    const unsigned error = GetLastOSError();
    DeleteFile(fresh);
    throw EFCreateError(SFCreateError, {to, SysErrorMessage(error)});
  };
  if (FileExists(fileName)) {
    try {
      TFileStream old(fileName, fmOpenRead | fmShareDenyWrite);
      TSafeFileStream backup(fileName + ".bak");
      backup.CopyFrom(old, 0);
      backup.Commit();
    } catch (const Exception&) {
      DeleteFile(fresh);
      throw;
    }
  }
  replace(fresh, fileName);
  return -1;
}

}  // namespace dialora
