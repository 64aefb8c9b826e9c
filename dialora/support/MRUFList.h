// A list of recently used files, most recent first, shown as numbered items
// in a file menu (in place or under a submenu) and in a popup menu, saved to
// the registry or an INI file. Windows only.
#pragma once

#include <functional>
#include <string>

#include <classlib/Classes.h>
#include <classlib/Menus.h>

namespace dialora {

class TMRUFileList;

CLASSLIB_ENUM(TMRUDisplay, mdFullPath, mdFileNameExt, mdFileNameOnly, mdCustom)
CLASSLIB_ENUM(TRootKey, rkClassesRoot, rkCurrentUser, rkLocalMachine, rkUsers, rkCurrentConfig, rkDynData)

using TMRUClickEvent = std::function<void(classlib::TObject* Sender, const std::string& FileName)>;
using TMRUDisplayEvent =
    std::function<void(classlib::TObject* Sender, const std::string& FileName, std::string& DisplayName)>;
using TMRURemoveEvent = std::function<void(classlib::TObject* Sender, const std::string& FileName, bool& Remove)>;
using TMRUItemEvent = std::function<void(classlib::TObject* Sender, classlib::TMenuItem* Item)>;

class TMRUMenuItem : public classlib::TMenuItem {
  CLASSLIB_CLASS(TMRUMenuItem, classlib::TMenuItem)

 public:
  explicit TMRUMenuItem(classlib::TComponent* owner) : classlib::TMenuItem(owner) {}
  ~TMRUMenuItem() override;

  int ItemNumber = 0;  // 1-based entry number; 0 for separators and commands
  std::string FullCaption;
  TMRUFileList* OwnerList = nullptr;
};

class TMRUFileList : public classlib::TComponent {
  CLASSLIB_CLASS(TMRUFileList, classlib::TComponent)

 public:
  explicit TMRUFileList(classlib::TComponent* owner);
  ~TMRUFileList() override;

  void AddItem(const std::string& fileName);
  void RemoveMenuItems();
  virtual void ClearAllItems();
  virtual void RemoveObsoleteItems();
  void LoadFromStorage();
  void SaveToStorage();
  const classlib::TStringList& Items() const { return items_; }

  bool AddToTop = true;
  std::uint8_t GetMaximum() const { return maximum_; }
  void SetMaximum(std::uint8_t value);
  bool RemoveOnClick = true;
  bool GetUseSubmenu() const { return useSubmenu_; }
  void SetUseSubmenu(bool value);
  bool GetInsertSeparator() const { return insertSeparator_; }
  void SetInsertSeparator(bool value);
  const std::string& GetSubmenuName() const { return submenuName_; }
  void SetSubmenuName(const std::string& value);
  std::string ClearItemName = "&Clear MRU List";
  bool ShowClearItem = true;
  bool ShowRemoveObsolete = true;
  std::string RemoveObsoleteName = "&Remove Obsolete";
  classlib::TMenuItem* GetFileMenu() const { return fileMenu_; }
  void SetFileMenu(classlib::TMenuItem* value);
  classlib::TPopupMenu* GetPopupMenu() const { return popupMenu_; }
  void SetPopupMenu(classlib::TPopupMenu* value);
  bool AutoSave = true;
  bool UseRegistry = false;
  const std::string& GetAutoSaveName() const { return autoSaveName_; }
  void SetAutoSaveName(const std::string& value);
  const std::string& GetAutoSaveKey() const { return autoSaveKey_; }
  void SetAutoSaveKey(const std::string& value);
  TRootKey GetAutoSaveRootKey() const { return rootKey_; }
  void SetAutoSaveRootKey(TRootKey value);
  std::string GetVersion() const { return "TMRUFileList v2.65"; }
  void SetVersion(const std::string&) {}
  int GetMaxCaptionWidth() const { return maxCaptionWidth_; }
  void SetMaxCaptionWidth(int value);
  TMRUDisplay GetMRUDisplay() const { return display_; }
  void SetMRUDisplay(TMRUDisplay value);

  TMRUClickEvent OnMRUItemClick;
  TMRUDisplayEvent OnGetDisplayName;
  TMRURemoveEvent OnRemoveObsolete;
  TMRUItemEvent OnCreateMRUItem;
  TMRUItemEvent OnDestroyMRUItem;

  void Loaded() override;
  void Notification(classlib::TComponent* component, classlib::TOperation operation) override;

 protected:
  virtual void PopulateMenu();
  virtual void DoGetDisplayName(const std::string& fileName, std::string& displayName);
  virtual void DoRemoveObsolete(const std::string& fileName, bool& remove);
  virtual void DoMRUItemClick(const std::string& fileName);
  virtual void DoCreateMRUItem(classlib::TMenuItem* item);

 private:
  friend class TMRUMenuItem;
  virtual void DoDestroyMRUItem(classlib::TMenuItem* item);
  TMRUMenuItem* NewItem(const std::string& caption, int number);
  void ItemClick(int itemNumber);
  // Hands a click over to the list's own window, made with the first click.
  void PostClick(int itemNumber);
  void Trim();
  void Reload();
  std::string Caption(int index);
  bool Loading() const;

  classlib::TStringList items_;
  std::uint8_t maximum_ = 5;
  bool useSubmenu_ = false;
  bool insertSeparator_ = true;
  std::string submenuName_ = "Reopen";
  classlib::TMenuItem* fileMenu_ = nullptr;
  classlib::TPopupMenu* popupMenu_ = nullptr;
  std::string autoSaveName_ = "MyINI.INI";
  std::string autoSaveKey_ = "MRU Items";
  TRootKey rootKey_ = rkCurrentUser;
  int maxCaptionWidth_ = 200;
  TMRUDisplay display_ = mdFullPath;
  HWND clickWnd_ = nullptr;
  bool destroying_ = false;
  // The items the menus were last given, and how many of them are left.
  int menuMade_ = 0, menuItems_ = 0;
};

// "&1 " .. "&9 ", "&0 ", "&A " .. "&Z " for entries 0 to 35; nothing after.
std::string AcceleratorPrefix(int index);
// The values of name=value lines, in the order of the F<n> names.
void KeepValuesOnly(classlib::TStrings& lines);

}  // namespace dialora
