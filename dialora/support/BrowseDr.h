// The shell's folder-browse dialog as a component: root, title, flags,
// caption, status line and first selection; the chosen folder's path, item
// and icon. The path-shortening rules of the status line need no window.
#pragma once

#include <functional>
#include <string>

namespace dialora {
namespace BrowseDr {

// "C:" gets its backslash; a trailing backslash goes except from a drive
// root or from the root backslash alone.
std::string NormalizeSelectionPath(const std::string& path);
// The first folder name becomes "...": \a\b\ -> \...\b\, ...\b\ -> ...\;
// a part with no further folder becomes empty.
std::string DropFirstFolder(const std::string& dir);
// Shortens a path until `fits` holds: leading folders give way to "...",
// then the drive; the name always stays.
std::string FitPath(const std::string& path, const std::function<bool(const std::string&)>& fits);
// Drops characters from the end behind "..." until `fits` holds.
std::string FitText(const std::string& text, const std::function<bool(const std::string&)>& fits);

}  // namespace BrowseDr
}  // namespace dialora

#ifdef _WIN32
#include <classlib/Controls.h>
#include <shlobj.h>

namespace dialora {

CLASSLIB_ENUM(TRootID, idDesktop, idInternet, idPrograms, idControlPanel, idPrinters, idPersonal, idFavorites,
              idStartup, idRecent, idSendTo, idRecycleBin, idStartMenu, idDesktopDirectory, idDrives, idNetwork,
              idNetHood, idFonts, idTemplates, idCommonStartMenu, idCommonPrograms, idCommonStartup,
              idCommonDesktopDirectory, idAppData, idPrintHood, idDesktopExpanded)
CLASSLIB_ENUM(TBrowseFlag, bfDirectoriesOnly, bfDomainOnly, bfAncestors, bfComputers, bfPrinters, bfIncludeFiles,
              bfEditBox, bfIncludeURLs, bfNewDialogStyle, bfShareable, bfUseNewUI)
using TBrowseFlags = classlib::TSet<TBrowseFlag>;

class TBrowseDirectoryDlg;
using TBDSelChangedEvent =
    std::function<void(classlib::TObject* Sender, const std::string& NewSel, LPCITEMIDLIST NewItem)>;
using TBDValidateFailedEvent =
    std::function<void(classlib::TObject* Sender, const std::string& Path, bool& Cancel)>;

// The status line of the dialog.
constexpr int BrowseStatusControlId = 14147;

namespace BrowseDr {
int RootToFolderId(TRootID root, bool ntFamily);
UINT OptionsToShellFlags(TBrowseFlags options);
bool DirectoryOrDriveExists(const std::string& path);
int SystemIconIndex(const std::string& path);
std::string FitPathToControl(HWND control, const std::string& path);
std::string FitTextToControl(HWND control, const std::string& text);
// Behind Execute. With a prompt handler installed (tests) the handler
// answers as the dialog would: IDOK and the chosen path, or cancel.
bool BrowseDirectory(IMalloc* allocator, std::string& path, LPITEMIDLIST& item, TBrowseDirectoryDlg* data,
                     BFFCALLBACK callback, bool statusWanted, TBrowseFlags options, TRootID root,
                     const std::string& title, HWND owner, std::string& displayName, int& imageIndex);
int CALLBACK BrowseCallback(HWND wnd, UINT msg, LPARAM param, LPARAM data);
}  // namespace BrowseDr

class TBrowseDirectoryDlg : public classlib::TComponent {
  CLASSLIB_CLASS(TBrowseDirectoryDlg, classlib::TComponent)

 public:
  explicit TBrowseDirectoryDlg(classlib::TComponent* owner);
  ~TBrowseDirectoryDlg() override;

  virtual bool Execute();

  const std::string& GetSelection() const { return selection_; }
  void SetSelection(const std::string& value);
  std::string Title;
  TRootID Root = idDesktop;
  TBrowseFlags GetOptions() const { return options_; }
  void SetOptions(TBrowseFlags value);
  bool Center = true;
  const std::string& GetStatusText() const { return statusText_; }
  void SetStatusText(const std::string& value);
  bool GetFitStatusText() const { return fitStatusText_; }
  void SetFitStatusText(bool value);
  bool ShowSelectionInStatus = false;
  bool GetEnableOKButton() const { return enableOK_; }
  void SetEnableOKButton(bool value);
  int GetImageIndex() const { return imageIndex_; }
  std::string GetCaption() const;
  void SetCaption(const std::string& value);
  std::string GetVersion() const { return "TBrowseDirectoryDlg v2.60"; }
  void SetVersion(const std::string&) {}

  TBDSelChangedEvent OnSelChanged;
  classlib::TNotifyEvent OnCreate;
  TBDValidateFailedEvent OnValidateFailed;

  // The dialog window between its initialisation and the end of Execute.
  HWND Window() const { return window_; }
  LPCITEMIDLIST Item() const { return item_; }
  std::string FittedStatusText() const;

 protected:
  friend int CALLBACK BrowseDr::BrowseCallback(HWND, UINT, LPARAM, LPARAM);
  virtual void DoInitialized(HWND wnd);
  virtual void DoSelChanged(LPCITEMIDLIST item);
  virtual void DoValidateFailed(const std::string& path, bool& cancel);
  void ApplySelection();

 private:
  void FreeItem();
  HWND OwnerWindow() const;

  std::string selection_;
  TBrowseFlags options_;
  std::string statusText_;
  bool fitStatusText_ = true;
  bool enableOK_ = true;
  int imageIndex_ = -1;
  std::string caption_;
  HWND window_ = nullptr;
  LPITEMIDLIST item_ = nullptr;
  IMalloc* malloc_ = nullptr;
};

}  // namespace dialora
#endif
