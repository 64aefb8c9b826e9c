#include <classlib/WinApi.h>

#include "MRUFList.h"

#include <algorithm>
#include <memory>

#include <classlib/FileCtrl.h>
#include <classlib/Graphics.h>
#include <classlib/IniFiles.h>
#include <classlib/Registry.h>
#include <classlib/SysUtils.h>

namespace dialora {

using namespace classlib;

namespace {

// The canvas that menu captions are measured on, in the system's menu font;
// shared by the lists and freed with the last one.
int listCount = 0;
std::unique_ptr<TBitmap> measureBitmap;

TCanvas* MeasureCanvas() {
  if (!measureBitmap) {
    measureBitmap = std::make_unique<TBitmap>(1, 1);
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = 340;  // the record without the padded border width of later systems
    if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, 340, &metrics, 0)) {
      HFONT font = CreateFontIndirectA(&metrics.lfMenuFont);
      measureBitmap->Canvas()->Font()->SetHandle(font);
      DeleteObject(font);
    }
  }
  return measureBitmap->Canvas();
}

HKEY RootHandle(TRootKey key) {
  switch (key) {
    case rkClassesRoot: return HKEY_CLASSES_ROOT;
    case rkLocalMachine: return HKEY_LOCAL_MACHINE;
    case rkUsers: return HKEY_USERS;
    case rkCurrentConfig: return HKEY_CURRENT_CONFIG;
    case rkDynData: return HKEY_DYN_DATA;
    default: return HKEY_CURRENT_USER;
  }
}

constexpr UINT MRUClickMsg = WM_USER + 1;

}  // namespace

std::string AcceleratorPrefix(int index) {
  if (index < 0 || index > 35) return {};
  const char key = index < 9 ? char('1' + index) : index == 9 ? '0' : char('A' + index - 10);
  return std::string("&") + key + " ";
}

// The registry lists a key's values by name on some systems and in creation
// order on others: F0, F1, F10, F2 would put the eleventh entry third. The
// entries are therefore put in the order of their numbers.
void KeepValuesOnly(TStrings& lines) {
  struct Entry {
    long number;
    int listed;
    std::string value;
  };
  std::vector<Entry> entries;
  for (int i = 0; i < lines.Count(); ++i) {
    const std::string name = lines.Names(i);
    long number = -1;
    if (name.size() > 1 && (name[0] == 'F' || name[0] == 'f') &&
        std::all_of(name.begin() + 1, name.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
        name.size() < 10)
      number = std::stol(name.substr(1));
    entries.push_back({number < 0 ? 0x7FFFFFFF : number, i, lines.ValueFromIndex(i)});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.number < b.number; });
  lines.BeginUpdate();
  lines.Clear();
  for (const Entry& e : entries) lines.Add(e.value);
  lines.EndUpdate();
}

// --- TMRUMenuItem ----------------------------------------------------------------

TMRUMenuItem::~TMRUMenuItem() {
  if (OwnerList) {
    --OwnerList->menuItems_;
    OwnerList->DoDestroyMRUItem(this);
  }
}

// --- TMRUFileList -----------------------------------------------------------------

TMRUFileList::TMRUFileList(TComponent* owner) : TComponent(owner) { ++listCount; }

void TMRUFileList::PostClick(int itemNumber) {
  // A click is handled once the menu has let go of the item: handling it may
  // rebuild the menu and free the very item that was clicked. The window
  // comes with the first click, not with the program's start.
  if (!clickWnd_)
    clickWnd_ = AllocateHWnd([this](TMessage& m) {
      if (m.Msg == MRUClickMsg)
        ItemClick(int(m.WParam));
      else
        m.Result = DefWindowProcA(clickWnd_, m.Msg, m.WParam, m.LParam);
    });
  PostMessageA(clickWnd_, MRUClickMsg, WPARAM(itemNumber), 0);
}

TMRUFileList::~TMRUFileList() {
  destroying_ = true;
  if (AutoSave) {
    try {
      SaveToStorage();
    } catch (const Exception&) {
      // A list that cannot be saved is lost with its window; nothing to report to.
    }
  }
  RemoveMenuItems();
  if (clickWnd_) DeallocateHWnd(clickWnd_);
  if (--listCount == 0) measureBitmap.reset();
}

bool TMRUFileList::Loading() const { return ComponentState.Contains(csLoading); }

void TMRUFileList::Trim() {
  while (items_.Count() > maximum_) items_.Delete(AddToTop ? items_.Count() - 1 : 0);
}

void TMRUFileList::AddItem(const std::string& fileName) {
  int found = -1;
  for (int i = 0; i < items_.Count() && found < 0; ++i)
    if (SameText(items_[i], fileName)) found = i;
  if (found < 0) {
    if (AddToTop)
      items_.Insert(0, fileName);
    else
      items_.Add(fileName);
    Trim();
  } else {
    // The name already in its place leaves the menus as they are, unless
    // their items went; making them again would rebuild the menu bar.
    const int place = AddToTop ? 0 : items_.Count() - 1;
    if (found == place && menuItems_ > 0 && menuItems_ == menuMade_) return;
    items_.Move(found, place);
  }
  PopulateMenu();
}

void TMRUFileList::RemoveMenuItems() {
  std::vector<TMenuItem*> places;
  if (fileMenu_) {
    places.push_back(fileMenu_);
    if (fileMenu_->Parent()) places.push_back(fileMenu_->Parent());
  }
  if (popupMenu_) places.push_back(popupMenu_->Items());
  for (TMenuItem* place : places) {
    for (int i = place->Count() - 1; i >= 0; --i) {
      auto* item = dynamic_cast<TMRUMenuItem*>(place->Items(i));
      if (!item || item->OwnerList != this) continue;
      place->Remove(item);
      delete item;
    }
  }
}

void TMRUFileList::ClearAllItems() {
  RemoveMenuItems();
  items_.Clear();
}

void TMRUFileList::RemoveObsoleteItems() {
  bool removed = false;
  for (int i = items_.Count() - 1; i >= 0; --i) {
    bool remove = false;
    DoRemoveObsolete(items_[i], remove);
    if (!remove) continue;
    items_.Delete(i);
    removed = true;
  }
  if (removed) PopulateMenu();
}

void TMRUFileList::DoRemoveObsolete(const std::string& fileName, bool& remove) {
  if (OnRemoveObsolete)
    OnRemoveObsolete(this, fileName, remove);
  else
    remove = !FileExists(fileName);
}

void TMRUFileList::DoGetDisplayName(const std::string& fileName, std::string& displayName) {
  if (OnGetDisplayName) OnGetDisplayName(this, fileName, displayName);
}

void TMRUFileList::DoMRUItemClick(const std::string& fileName) {
  if (OnMRUItemClick) OnMRUItemClick(this, fileName);
}

void TMRUFileList::DoCreateMRUItem(TMenuItem* item) {
  if (OnCreateMRUItem) OnCreateMRUItem(this, item);
}

void TMRUFileList::DoDestroyMRUItem(TMenuItem* item) {
  if (OnDestroyMRUItem && !destroying_) OnDestroyMRUItem(this, item);
}

TMRUMenuItem* TMRUFileList::NewItem(const std::string& caption, int number) {
  auto* item = new TMRUMenuItem(nullptr);
  item->SetCaption(caption);
  item->ItemNumber = number;
  item->OwnerList = this;
  return item;
}

std::string TMRUFileList::Caption(int index) {
  const std::string name = items_[index];
  const std::string prefix = AcceleratorPrefix(index);
  const std::string full = prefix + name;
  switch (display_) {
    case mdFullPath:
      return maxCaptionWidth_ != 0 ? prefix + MinimizeName(name, MeasureCanvas(), maxCaptionWidth_) : full;
    case mdFileNameExt: return ExtractFileName(full);
    case mdFileNameOnly: return ChangeFileExt(ExtractFileName(full), "");
    case mdCustom: {
      std::string display = full;
      DoGetDisplayName(name, display);
      return display;
    }
  }
  return full;
}

void TMRUFileList::PopulateMenu() {
  if (!fileMenu_ && !popupMenu_) return;
  RemoveMenuItems();
  if (items_.Count() == 0) return;

  std::vector<TMRUMenuItem*> made;
  auto fileItem = [&](int i) {
    TMRUMenuItem* item = NewItem(Caption(i), i + 1);
    item->FullCaption = AcceleratorPrefix(i) + items_[i];
    const int number = i + 1;
    item->OnClick = [this, number](TObject*) { PostClick(number); };
    made.push_back(item);
    return item;
  };

  if (fileMenu_) {
    // With sub-items the file menu takes the items; without, it marks the
    // place in its parent before which they stand.
    TMenuItem* place = fileMenu_->Count() > 0 || !fileMenu_->Parent() ? fileMenu_ : fileMenu_->Parent();
    int at = place == fileMenu_ ? fileMenu_->Count() : fileMenu_->MenuIndex();
    auto insert = [&](TMRUMenuItem* item) { place->Insert(at++, item); };
    if (insertSeparator_) {
      made.push_back(NewItem("-", 0));
      insert(made.back());
    }
    TMenuItem* filesPlace = place;
    int filesAt = at;
    if (useSubmenu_) {
      made.push_back(NewItem(submenuName_, 0));
      insert(made.back());
      filesPlace = made.back();
      filesAt = 0;
    }
    for (int i = 0; i < items_.Count(); ++i) {
      filesPlace->Insert(filesAt++, fileItem(i));
      if (filesPlace == place) at = filesAt;
    }
    if (ShowClearItem || ShowRemoveObsolete) {
      made.push_back(NewItem("-", 0));
      insert(made.back());
    }
    if (ShowClearItem) {
      TMRUMenuItem* clear = NewItem(ClearItemName.empty() ? "&Clear MRU List" : ClearItemName, 0);
      clear->OnClick = [this](TObject*) { PostClick(-1); };
      made.push_back(clear);
      insert(clear);
    }
    if (ShowRemoveObsolete) {
      TMRUMenuItem* obsolete = NewItem(RemoveObsoleteName.empty() ? "&Remove Obsolete" : RemoveObsoleteName, 0);
      obsolete->OnClick = [this](TObject*) { PostClick(-2); };
      made.push_back(obsolete);
      insert(obsolete);
    }
  }
  if (popupMenu_)
    for (int i = 0; i < items_.Count(); ++i) popupMenu_->Items()->Insert(i, fileItem(i));
  for (TMRUMenuItem* item : made) DoCreateMRUItem(item);
  menuItems_ += int(made.size());
  menuMade_ = menuItems_;
}

void TMRUFileList::ItemClick(int itemNumber) {
  if (itemNumber == -1) {
    ClearAllItems();
    return;
  }
  if (itemNumber == -2) {
    RemoveObsoleteItems();
    return;
  }
  if (itemNumber < 1 || itemNumber > items_.Count()) return;
  std::string name;
  if (OnMRUItemClick) name = items_[itemNumber - 1];
  if (RemoveOnClick) {
    items_.Delete(itemNumber - 1);
    PopulateMenu();
  }
  DoMRUItemClick(name);
}

void TMRUFileList::LoadFromStorage() {
  if (ComponentState.Contains(csDesigning)) return;
  ClearAllItems();
  if (autoSaveName_.empty() || autoSaveKey_.empty()) return;
  TStringList lines;
  if (UseRegistry) {
    TRegIniFile storage(RootHandle(rootKey_), autoSaveName_);
    storage.ReadSectionValues(autoSaveKey_, &lines);
  } else {
    TIniFile storage(autoSaveName_);
    storage.ReadSectionValues(autoSaveKey_, &lines);
  }
  KeepValuesOnly(lines);
  items_.Assign(&lines);
  Trim();
  PopulateMenu();
}

void TMRUFileList::SaveToStorage() {
  if (ComponentState.Contains(csDesigning)) return;
  if (autoSaveName_.empty() || autoSaveKey_.empty()) return;
  auto write = [this](auto& storage) {
    storage.EraseSection(autoSaveKey_);
    for (int i = 0; i < items_.Count(); ++i) storage.WriteString(autoSaveKey_, "F" + IntToStr(i), items_[i]);
  };
  if (UseRegistry) {
    TRegIniFile storage(RootHandle(rootKey_), autoSaveName_);
    write(storage);
  } else {
    TIniFile storage(autoSaveName_);
    write(storage);
    storage.UpdateFile();
  }
}

void TMRUFileList::Reload() {
  if (AutoSave && !Loading()) LoadFromStorage();
}

void TMRUFileList::Loaded() {
  TComponent::Loaded();
  if (AutoSave) LoadFromStorage();
}

void TMRUFileList::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == fileMenu_) fileMenu_ = nullptr;
  if (component == popupMenu_) popupMenu_ = nullptr;
}

void TMRUFileList::SetMaximum(std::uint8_t value) {
  maximum_ = value;
  Trim();
  PopulateMenu();
}

void TMRUFileList::SetUseSubmenu(bool value) {
  if (useSubmenu_ == value) return;
  useSubmenu_ = value;
  PopulateMenu();
}

void TMRUFileList::SetInsertSeparator(bool value) {
  if (insertSeparator_ == value) return;
  insertSeparator_ = value;
  PopulateMenu();
}

void TMRUFileList::SetSubmenuName(const std::string& value) {
  if (submenuName_ == value) return;
  submenuName_ = value;
  if (useSubmenu_) PopulateMenu();
}

void TMRUFileList::SetMaxCaptionWidth(int value) {
  if (maxCaptionWidth_ == value) return;
  maxCaptionWidth_ = value;
  PopulateMenu();
}

void TMRUFileList::SetFileMenu(TMenuItem* value) {
  RemoveMenuItems();
  if (fileMenu_) fileMenu_->RemoveFreeNotification(this);
  fileMenu_ = value;
  if (fileMenu_) fileMenu_->FreeNotification(this);
  PopulateMenu();
}

void TMRUFileList::SetPopupMenu(TPopupMenu* value) {
  RemoveMenuItems();
  if (popupMenu_) popupMenu_->RemoveFreeNotification(this);
  popupMenu_ = value;
  if (popupMenu_) popupMenu_->FreeNotification(this);
  PopulateMenu();
}

void TMRUFileList::SetAutoSaveName(const std::string& value) {
  autoSaveName_ = UseRegistry && (value.empty() || value[0] != '\\') ? "\\" + value : value;
  Reload();
}

void TMRUFileList::SetAutoSaveKey(const std::string& value) {
  autoSaveKey_ = value;
  Reload();
}

void TMRUFileList::SetAutoSaveRootKey(TRootKey value) {
  rootKey_ = value;
  if (AutoSave) Reload();
}

void TMRUFileList::SetMRUDisplay(TMRUDisplay value) {
  // Only the captions change: reloading here would drop the files of the
  // running session that are not saved yet.
  if (value == display_) return;
  display_ = value;
  PopulateMenu();
}

CLASSLIB_DESCRIBE(TMRUMenuItem, c) { (void)c; }

CLASSLIB_DESCRIBE(TMRUFileList, c) {
  c.Property("AddToTop", &TMRUFileList::AddToTop).Default(true);
  c.Property("Maximum", &TMRUFileList::GetMaximum, &TMRUFileList::SetMaximum).Default(5);
  c.Property("RemoveOnClick", &TMRUFileList::RemoveOnClick).Default(true);
  c.Property("UseSubmenu", &TMRUFileList::GetUseSubmenu, &TMRUFileList::SetUseSubmenu).Default(false);
  c.Property("InsertSeparator", &TMRUFileList::GetInsertSeparator, &TMRUFileList::SetInsertSeparator).Default(true);
  c.Property("SubmenuName", &TMRUFileList::GetSubmenuName, &TMRUFileList::SetSubmenuName);
  c.Property("ClearItemName", &TMRUFileList::ClearItemName);
  c.Property("ShowClearItem", &TMRUFileList::ShowClearItem).Default(true);
  c.Property("ShowRemoveObsolete", &TMRUFileList::ShowRemoveObsolete).Default(true);
  c.Property("RemoveObsoleteName", &TMRUFileList::RemoveObsoleteName);
  c.Property("FileMenu", &TMRUFileList::GetFileMenu, &TMRUFileList::SetFileMenu);
  c.Property("PopupMenu", &TMRUFileList::GetPopupMenu, &TMRUFileList::SetPopupMenu);
  c.Property("AutoSave", &TMRUFileList::AutoSave).Default(true);
  c.Property("UseRegistry", &TMRUFileList::UseRegistry).Default(false);
  c.Property("AutoSaveName", &TMRUFileList::GetAutoSaveName, &TMRUFileList::SetAutoSaveName);
  c.Property("AutoSaveKey", &TMRUFileList::GetAutoSaveKey, &TMRUFileList::SetAutoSaveKey);
  c.Property("AutoSaveRootKey", &TMRUFileList::GetAutoSaveRootKey, &TMRUFileList::SetAutoSaveRootKey)
      .Default(rkCurrentUser);
  c.Property("MaxCaptionWidth", &TMRUFileList::GetMaxCaptionWidth, &TMRUFileList::SetMaxCaptionWidth).Default(200);
  c.Property("MRUDisplay", &TMRUFileList::GetMRUDisplay, &TMRUFileList::SetMRUDisplay).Default(mdFullPath);
  c.Property("Version", &TMRUFileList::GetVersion, &TMRUFileList::SetVersion).Stored(false);
  c.Property("OnMRUItemClick", &TMRUFileList::OnMRUItemClick);
  c.Property("OnGetDisplayName", &TMRUFileList::OnGetDisplayName);
  c.Property("OnRemoveObsolete", &TMRUFileList::OnRemoveObsolete);
  c.Property("OnCreateMRUItem", &TMRUFileList::OnCreateMRUItem);
  c.Property("OnDestroyMRUItem", &TMRUFileList::OnDestroyMRUItem);
}

}  // namespace dialora
