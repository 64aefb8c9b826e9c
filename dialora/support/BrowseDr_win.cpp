#include <classlib/WinApi.h>
#include "BrowseDr.h"

#include <shellapi.h>

#include <classlib/Dialogs.h>
#include <classlib/Forms.h>

namespace dialora {

using namespace classlib;

namespace {

// Critical-error boxes (a drive without a disk) are kept off while it lives.
class TQuietErrors {
 public:
  TQuietErrors() : old_(SetErrorMode(SEM_FAILCRITICALERRORS)) {}
  ~TQuietErrors() { SetErrorMode(old_); }

 private:
  UINT old_;
};

std::string PathOfItem(LPCITEMIDLIST item) {
  char buffer[MAX_PATH] = {};
  if (item && SHGetPathFromIDListA(item, buffer)) return buffer;
  return {};
}

// The desktop folder's reading of a path; nothing when it cannot.
LPITEMIDLIST ParsePath(const std::string& path) {
  IShellFolder* desktop = nullptr;
  if (FAILED(SHGetDesktopFolder(&desktop)) || !desktop) return nullptr;
  int n = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
  std::wstring wide(n > 0 ? n : 1, L'\0');
  MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), n);
  LPITEMIDLIST item = nullptr;
  ULONG eaten = 0;
  if (FAILED(desktop->ParseDisplayName(nullptr, nullptr, wide.data(), &eaten, &item, nullptr))) item = nullptr;
  desktop->Release();
  return item;
}

bool IsNtFamily() {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof info;
  return GetVersionExA(&info) && info.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

// Width of a text in the control's font.
std::function<bool(const std::string&)> FitsIn(HWND control, HDC& dc, HGDIOBJ& old) {
  RECT r{};
  GetWindowRect(control, &r);
  int width = r.right - r.left;
  dc = GetDC(control);
  old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(control, WM_GETFONT, 0, 0)));
  return [dc, width](const std::string& s) {
    SIZE size{};
    GetTextExtentPoint32A(dc, s.c_str(), static_cast<int>(s.size()), &size);
    return size.cx <= width;
  };
}

std::string FitToControl(HWND control, const std::string& text, bool asPath) {
  HDC dc = nullptr;
  HGDIOBJ old = nullptr;
  auto fits = FitsIn(control, dc, old);
  std::string result = asPath ? BrowseDr::FitPath(text, fits) : BrowseDr::FitText(text, fits);
  if (old) SelectObject(dc, old);
  ReleaseDC(control, dc);
  return result;
}

}  // namespace

namespace BrowseDr {

int RootToFolderId(TRootID root, bool ntFamily) {
  if (root <= idStartMenu) return static_cast<int>(root);
  if (root <= idTemplates) return 0x10 + (static_cast<int>(root) - idDesktopDirectory);
  switch (root) {
    case idCommonStartMenu: return ntFamily ? 0x16 : 0x0B;
    case idCommonPrograms: return ntFamily ? 0x17 : 0x02;
    case idCommonStartup: return ntFamily ? 0x18 : 0x07;
    case idCommonDesktopDirectory: return ntFamily ? 0x19 : 0x10;
    case idAppData: return 0x1A;
    case idPrintHood: return 0x1B;
    default: return 0xFEFE;
  }
}

UINT OptionsToShellFlags(TBrowseFlags options) {
  static constexpr struct {
    TBrowseFlag flag;
    UINT bits;
  } table[] = {
      {bfDirectoriesOnly, 0x0001}, {bfDomainOnly, 0x0002},  {bfAncestors, 0x0008},   {bfComputers, 0x1000},
      {bfPrinters, 0x2000},        {bfIncludeFiles, 0x4000}, {bfEditBox, 0x0010},     {bfIncludeURLs, 0x0080},
      {bfNewDialogStyle, 0x0040},  {bfShareable, 0x8000},   {bfUseNewUI, 0x0050},
  };
  UINT result = 0;
  for (auto& t : table)
    if (options.Contains(t.flag)) result |= t.bits;
  return result;
}

bool DirectoryOrDriveExists(const std::string& path) {
  if (path.empty()) return false;
  TQuietErrors quiet;
  if (path.size() == 3 && path[1] == ':' && path[2] == '\\') {
    char letter = path[0];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') return false;
    return (GetLogicalDrives() >> (letter - 'A')) & 1;
  }
  std::string p = path;
  if (p.size() > 1 && p.back() == '\\') p.pop_back();
  WIN32_FIND_DATAA found{};
  HANDLE h = FindFirstFileA(p.c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return false;
  FindClose(h);
  return (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

int SystemIconIndex(const std::string& path) {
  SHFILEINFOA info{};
  if (!SHGetFileInfoA(path.c_str(), 0, &info, sizeof info, SHGFI_SYSICONINDEX)) return -1;
  return info.iIcon;
}

std::string FitPathToControl(HWND control, const std::string& path) { return FitToControl(control, path, true); }
std::string FitTextToControl(HWND control, const std::string& text) { return FitToControl(control, text, false); }

bool BrowseDirectory(IMalloc* allocator, std::string& path, LPITEMIDLIST& item, TBrowseDirectoryDlg* data,
                     BFFCALLBACK callback, bool statusWanted, TBrowseFlags options, TRootID root,
                     const std::string& title, HWND owner, std::string& displayName, int& imageIndex) {
  path.clear();
  path.reserve(MAX_PATH);
  item = nullptr;
  imageIndex = -1;
  UINT flags = OptionsToShellFlags(options);
  if (options.Contains(bfEditBox)) flags |= BIF_VALIDATE;
  if (statusWanted) flags |= BIF_STATUSTEXT;
  if (PromptHandlerInstalled()) {
    TPromptRequest request;
    request.Kind = pkBrowseFolder;
    request.Caption = data ? data->GetCaption() : std::string();
    request.Text = title;
    request.Value = data ? data->GetSelection() : std::string();
    request.Options = flags;
    request.Owner = owner;
    TPromptAnswer answer = Prompt(request);
    if (answer.Result != IDOK) return false;
    path = answer.Value;
    displayName = answer.Value;
    if (!path.empty()) {
      item = ParsePath(path);
      imageIndex = SystemIconIndex(path);
    }
    return true;
  }
  if (!allocator) return false;
  auto* display = static_cast<char*>(allocator->Alloc(MAX_PATH));
  if (!display) return false;
  display[0] = '\0';
  HRESULT com = CoInitialize(nullptr);
  LPITEMIDLIST rootItem = nullptr;
  if (FAILED(SHGetSpecialFolderLocation(owner, RootToFolderId(root, IsNtFamily()), &rootItem))) rootItem = nullptr;

  BROWSEINFOA info{};
  info.hwndOwner = owner;
  info.pidlRoot = rootItem;
  info.pszDisplayName = display;
  info.lpszTitle = title.c_str();
  info.ulFlags = flags;
  info.lpfn = callback;
  info.lParam = reinterpret_cast<LPARAM>(data);
  info.iImage = -1;
  LPITEMIDLIST chosen;
  {
    TQuietErrors quiet;
    chosen = SHBrowseForFolderA(&info);
  }
  bool result = false;
  if (chosen) {
    std::string fsPath = PathOfItem(chosen);
    if (options.Contains(bfComputers)) {
      path = fsPath.empty() ? std::string("\\\\") + display : fsPath;
      result = true;
    } else {
      path = fsPath;
      result = !fsPath.empty();
    }
    if (result) imageIndex = info.iImage != -1 ? info.iImage : SystemIconIndex(path);
    item = chosen;
    // A virtual folder without a path still counts as chosen (its path is
    // empty).
    result = true;
  }
  displayName = display;
  if (rootItem) allocator->Free(rootItem);
  allocator->Free(display);
  if (SUCCEEDED(com)) CoUninitialize();
  return result;
}

int CALLBACK BrowseCallback(HWND wnd, UINT msg, LPARAM param, LPARAM data) {
  auto* dialog = reinterpret_cast<TBrowseDirectoryDlg*>(data);
  if (!dialog) return 0;
  try {
    switch (msg) {
      case BFFM_INITIALIZED:
        dialog->DoInitialized(wnd);
        return 0;
      case BFFM_SELCHANGED:
        dialog->DoSelChanged(reinterpret_cast<LPCITEMIDLIST>(param));
        return 0;
      case BFFM_VALIDATEFAILEDA: {
        bool cancel = false;
        dialog->DoValidateFailed(param ? reinterpret_cast<const char*>(param) : "", cancel);
        return cancel ? 0 : 1;
      }
      default:
        return 0;
    }
  } catch (...) {
    // Nothing may unwind through the shell's dialog.
    Application->HandleException(dialog);
    return 0;
  }
}

}  // namespace BrowseDr

TBrowseDirectoryDlg::TBrowseDirectoryDlg(TComponent* owner) : TComponent(owner) {
  if (FAILED(SHGetMalloc(&malloc_))) malloc_ = nullptr;
}

TBrowseDirectoryDlg::~TBrowseDirectoryDlg() {
  FreeItem();
  if (malloc_) malloc_->Release();
}

void TBrowseDirectoryDlg::FreeItem() {
  if (item_ && malloc_) malloc_->Free(item_);
  item_ = nullptr;
}

HWND TBrowseDirectoryDlg::OwnerWindow() const {
  if (auto* control = dynamic_cast<TWinControl*>(Owner())) return control->Handle();
  if (Application->MainForm()) return Application->MainForm()->Handle();
  return nullptr;
}

bool TBrowseDirectoryDlg::Execute() {
  if (ComponentState.Contains(csDesigning)) return false;
  std::string path, display;
  LPITEMIDLIST item = nullptr;
  int image = -1;
  bool statusWanted = !statusText_.empty() || ShowSelectionInStatus;
  bool chosen = false;
  try {
    chosen = BrowseDr::BrowseDirectory(malloc_, path, item, this, BrowseDr::BrowseCallback, statusWanted, options_,
                                       Root, Title, OwnerWindow(), display, image);
  } catch (...) {
    window_ = nullptr;
    throw;
  }
  window_ = nullptr;
  FreeItem();
  if (chosen) {
    selection_ = path;
    item_ = item;
    imageIndex_ = image;
  } else {
    selection_.clear();
    if (item && malloc_) malloc_->Free(item);
  }
  return chosen;
}

void TBrowseDirectoryDlg::SetSelection(const std::string& value) {
  if (value == selection_) return;
  selection_ = value;
  if (!selection_.empty() && selection_.back() != '\\' && BrowseDr::DirectoryOrDriveExists(selection_))
    selection_ += '\\';
  if (selection_.empty()) FreeItem();
  if (ShowSelectionInStatus) SetStatusText(selection_);
  if (window_) ApplySelection();
}

void TBrowseDirectoryDlg::SetOptions(TBrowseFlags value) {
  if (value.Contains(bfIncludeURLs)) value << bfIncludeFiles << bfUseNewUI;
  if (value.Contains(bfShareable)) value << bfUseNewUI;
  if (value.Contains(bfUseNewUI)) value << bfEditBox << bfNewDialogStyle;
  options_ = value;
}

void TBrowseDirectoryDlg::SetStatusText(const std::string& value) {
  statusText_ = value;
  if (window_) SendMessageA(window_, BFFM_SETSTATUSTEXTA, 0, reinterpret_cast<LPARAM>(FittedStatusText().c_str()));
}

void TBrowseDirectoryDlg::SetFitStatusText(bool value) {
  fitStatusText_ = value;
  if (window_) SendMessageA(window_, BFFM_SETSTATUSTEXTA, 0, reinterpret_cast<LPARAM>(FittedStatusText().c_str()));
}

void TBrowseDirectoryDlg::SetEnableOKButton(bool value) {
  enableOK_ = value;
  if (window_) SendMessageA(window_, BFFM_ENABLEOK, 0, value);
}

std::string TBrowseDirectoryDlg::GetCaption() const {
  if (!window_) return caption_;
  char buffer[256] = {};
  GetWindowTextA(window_, buffer, sizeof buffer);
  return buffer;
}

void TBrowseDirectoryDlg::SetCaption(const std::string& value) {
  caption_ = value;
  if (window_) SetWindowTextA(window_, value.c_str());
}

std::string TBrowseDirectoryDlg::FittedStatusText() const {
  if (!fitStatusText_ || !window_ || statusText_.empty()) return statusText_;
  HWND status = GetDlgItem(window_, BrowseStatusControlId);
  if (!status) return statusText_;
  if (BrowseDr::DirectoryOrDriveExists(statusText_)) return BrowseDr::FitPathToControl(status, statusText_);
  return BrowseDr::FitTextToControl(status, statusText_);
}

void TBrowseDirectoryDlg::DoInitialized(HWND wnd) {
  window_ = wnd;
  if (Center) {
    RECT r{};
    GetWindowRect(wnd, &r);
    SetWindowPos(wnd, nullptr, (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  SendMessageA(wnd, BFFM_ENABLEOK, 0, enableOK_);
  if (!statusText_.empty())
    SendMessageA(wnd, BFFM_SETSTATUSTEXTA, 0, reinterpret_cast<LPARAM>(FittedStatusText().c_str()));
  if (!selection_.empty() || item_) ApplySelection();
  if (!caption_.empty()) SetWindowTextA(wnd, caption_.c_str());
  if (OnCreate) OnCreate(this);
}

void TBrowseDirectoryDlg::DoSelChanged(LPCITEMIDLIST item) {
  if (!ShowSelectionInStatus && !OnSelChanged) return;
  std::string path = PathOfItem(item);
  if (ShowSelectionInStatus) SetStatusText(path);
  if (OnSelChanged) OnSelChanged(this, path, item);
}

void TBrowseDirectoryDlg::DoValidateFailed(const std::string& path, bool& cancel) {
  if (OnValidateFailed) OnValidateFailed(this, path, cancel);
}

void TBrowseDirectoryDlg::ApplySelection() {
  if (!window_) return;
  if (selection_.empty()) {
    if (!item_) return;
    selection_ = PathOfItem(item_);
    SendMessageA(window_, BFFM_SETSELECTIONA, FALSE, reinterpret_cast<LPARAM>(item_));
    return;
  }
  LPITEMIDLIST parsed = ParsePath(selection_);
  if (parsed) {
    FreeItem();
    item_ = parsed;
  }
  if (selection_.compare(0, 2, "\\\\") == 0) {
    if (parsed) SendMessageA(window_, BFFM_SETSELECTIONA, FALSE, reinterpret_cast<LPARAM>(item_));
    return;
  }
  std::string normal = BrowseDr::NormalizeSelectionPath(selection_);
  SendMessageA(window_, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(normal.c_str()));
}

CLASSLIB_DESCRIBE(TBrowseDirectoryDlg, c) {
  c.Property("Selection", &TBrowseDirectoryDlg::GetSelection, &TBrowseDirectoryDlg::SetSelection);
  c.Property("Title", &TBrowseDirectoryDlg::Title);
  c.Property("Root", &TBrowseDirectoryDlg::Root).Default(idDesktop);
  c.Property("Options", &TBrowseDirectoryDlg::GetOptions, &TBrowseDirectoryDlg::SetOptions).Default(TBrowseFlags{});
  c.Property("Center", &TBrowseDirectoryDlg::Center).Default(true);
  c.Property("StatusText", &TBrowseDirectoryDlg::GetStatusText, &TBrowseDirectoryDlg::SetStatusText);
  c.Property("FitStatusText", &TBrowseDirectoryDlg::GetFitStatusText, &TBrowseDirectoryDlg::SetFitStatusText)
      .Default(true);
  c.Property("ShowSelectionInStatus", &TBrowseDirectoryDlg::ShowSelectionInStatus).Default(false);
  c.Property("EnableOKButton", &TBrowseDirectoryDlg::GetEnableOKButton, &TBrowseDirectoryDlg::SetEnableOKButton)
      .Default(true);
  c.Property("Caption", &TBrowseDirectoryDlg::GetCaption, &TBrowseDirectoryDlg::SetCaption);
  c.Property("ImageIndex", &TBrowseDirectoryDlg::GetImageIndex).Stored(false);
  c.Property("Version", &TBrowseDirectoryDlg::GetVersion, &TBrowseDirectoryDlg::SetVersion).Stored(false);
  c.Property("OnSelChanged", &TBrowseDirectoryDlg::OnSelChanged);
  c.Property("OnCreate", &TBrowseDirectoryDlg::OnCreate);
  c.Property("OnValidateFailed", &TBrowseDirectoryDlg::OnValidateFailed);
}

}  // namespace dialora
