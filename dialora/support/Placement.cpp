#include <classlib/WinApi.h>

#include "Placement.h"

#include <classlib/Menus.h>
#include <classlib/Registry.h>
#include <classlib/SysConst.h>

#include "AppUtils.h"
#include "PropStore.h"
#include "StrUtils.h"

namespace dialora {

using namespace classlib;

// --- TWinMinMaxInfo ------------------------------------------------------------

void TWinMinMaxInfo::Assign(TPersistent* source) {
  auto* other = dynamic_cast<TWinMinMaxInfo*>(source);
  if (!other) {
    TPersistent::Assign(source);
    return;
  }
  MaxPosLeft_ = other->MaxPosLeft_;
  MaxPosTop_ = other->MaxPosTop_;
  MaxSizeHeight_ = other->MaxSizeHeight_;
  MaxSizeWidth_ = other->MaxSizeWidth_;
  MaxTrackHeight_ = other->MaxTrackHeight_;
  MaxTrackWidth_ = other->MaxTrackWidth_;
  MinTrackHeight_ = other->MinTrackHeight_;
  MinTrackWidth_ = other->MinTrackWidth_;
  Changed();
}

bool TWinMinMaxInfo::IsDefault() const {
  return !MaxPosLeft_ && !MaxPosTop_ && !MaxSizeHeight_ && !MaxSizeWidth_ && !MaxTrackHeight_ &&
         !MaxTrackWidth_ && !MinTrackHeight_ && !MinTrackWidth_;
}

void TWinMinMaxInfo::Changed() {
  if (owner_) owner_->MinMaxInfoChanged();
}

#define DIALORA_MINMAX(Name)                   \
  void TWinMinMaxInfo::Set##Name(int value) { \
    if (Name##_ == value) return;              \
    Name##_ = value;                           \
    Changed();                                 \
  }
DIALORA_MINMAX_FIELDS(DIALORA_MINMAX)
#undef DIALORA_MINMAX

// --- TFormPlacement -----------------------------------------------------------------

TFormPlacement::TFormPlacement(TComponent* owner)
    : TComponent(owner), minMaxInfo_(std::make_unique<TWinMinMaxInfo>(this)), hook_(new TWindowHook(nullptr)) {
  if (dynamic_cast<TCustomForm*>(owner)) Options = {fpState, fpPosition};
  hook_->SetActive(false);
  hook_->AfterMessage = [this](TObject* sender, TMessage& m, bool& handled) { WndMessage(sender, m, handled); };
}

TFormPlacement::~TFormPlacement() {
  CloseStorage();
  delete hook_;
  UnhookFormEvents();
}

TCustomForm* TFormPlacement::Form() const { return dynamic_cast<TCustomForm*>(Owner()); }

std::string TFormPlacement::GetIniFileName() const {
  if (!iniFileName_.empty() || ComponentState.Contains(csDesigning)) return iniFileName_;
  return UseRegistry ? GetDefaultIniRegKey() : GetDefaultIniName();
}

std::string TFormPlacement::GetIniSection() const {
  if (!iniSection_.empty() || ComponentState.Contains(csDesigning)) return iniSection_;
  return GetDefaultSection(Owner());
}

void TFormPlacement::OpenStorage() {
  if (storage_) return;
  if (UseRegistry) {
    static const HKEY roots[] = {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_CURRENT_CONFIG,
                                 HKEY_CLASSES_ROOT, HKEY_USERS,         HKEY_DYN_DATA};
    storage_ = std::make_unique<TRegistryIniFile>(roots[RegistryRoot], GetIniFileName());
  } else {
    storage_ = std::make_unique<TIniFile>(GetIniFileName());
  }
}

std::string TFormPlacement::ReadString(const std::string& section, const std::string& name,
                                       const std::string& defaultValue) {
  const bool opened = !storage_;
  OpenStorage();
  std::string value = IniReadString(storage_.get(), section, name, defaultValue);
  if (opened) CloseStorage();
  return value;
}

void TFormPlacement::WriteString(const std::string& section, const std::string& name, const std::string& value) {
  const bool opened = !storage_;
  OpenStorage();
  IniWriteString(storage_.get(), section, name, value);
  if (opened) CloseStorage();
}

int TFormPlacement::ReadInteger(const std::string& section, const std::string& name, int defaultValue) {
  const bool opened = !storage_;
  OpenStorage();
  const int value = IniReadInteger(storage_.get(), section, name, defaultValue);
  if (opened) CloseStorage();
  return value;
}

void TFormPlacement::WriteInteger(const std::string& section, const std::string& name, int value) {
  const bool opened = !storage_;
  OpenStorage();
  IniWriteInteger(storage_.get(), section, name, value);
  if (opened) CloseStorage();
}

void TFormPlacement::SavePlacement() {
  TCustomForm* form = Form();
  if (!form) return;
  const std::string section = GetIniSection();
  WriteFormPlacement(form, storage_.get(), section);
  if (Options.Contains(fpActiveControl) && form->GetActiveControl())
    IniWriteString(storage_.get(), section, "ActiveControl", form->GetActiveControl()->GetName());
  IniWriteInteger(storage_.get(), section, "Visible", destroying_ ? 1 : 0);
}

void TFormPlacement::RestorePlacement() {
  if (TCustomForm* form = Form())
    ReadFormPlacement(form, storage_.get(), GetIniSection(), Options.Contains(fpState), Options.Contains(fpPosition));
}

void TFormPlacement::SaveFormPlacement() {
  // A window that never showed its stored placement does not overwrite it.
  if (Active && !restored_) return;
  OpenStorage();
  try {
    IniWriteInteger(storage_.get(), GetIniSection(), "FormVersion", Version);
    SavePlacement();
    if (OnSavePlacement) OnSavePlacement(this);
    saved_ = true;
  } catch (...) {
    CloseStorage();
    throw;
  }
  storage_->UpdateFile();
  CloseStorage();
}

void TFormPlacement::RestoreFormPlacement() {
  saved_ = false;
  OpenStorage();
  try {
    const std::string section = GetIniSection();
    if (IniReadInteger(storage_.get(), section, "FormVersion", 0) >= Version) {
      RestorePlacement();
      restored_ = true;
      if (OnRestorePlacement) OnRestorePlacement(this);
      TCustomForm* form = Form();
      if (form && Options.Contains(fpActiveControl)) {
        const std::string name = IniReadString(storage_.get(), section, "ActiveControl", "");
        auto* control = dynamic_cast<TWinControl*>(name.empty() ? nullptr : form->FindComponent(name));
        if (control && control->CanFocus()) form->SetActiveControl(control);
      }
    }
    restored_ = true;
  } catch (...) {
    CloseStorage();
    throw;
  }
  CloseStorage();
  AdjustMaximizedPosition();
}

void TFormPlacement::AdjustMaximizedPosition() {
  TCustomForm* form = Form();
  if (!form || !form->HandleAllocated() || ComponentState.Contains(csLoading) || preventResize_ ||
      !minMaxInfo_->IsDefault())
    return;
  WINDOWPLACEMENT placement{};
  placement.length = 44;
  GetWindowPlacement(form->Handle(), &placement);
  if (!IsWindowVisible(form->Handle())) placement.showCmd = SW_HIDE;
  int a = 0, b = 0;
  switch (form->GetBorderStyle()) {
    case bsSingle:
    case bsToolWindow:
      a = GetSystemMetrics(SM_CXBORDER);
      b = GetSystemMetrics(SM_CYBORDER);
      break;
    case bsSizeable:
    case bsSizeToolWin:
      a = GetSystemMetrics(SM_CXFRAME);
      b = GetSystemMetrics(SM_CYFRAME);
      break;
    case bsDialog:
      a = GetSystemMetrics(SM_CXDLGFRAME);
      b = GetSystemMetrics(SM_CYDLGFRAME);
      break;
    default: break;
  }
  placement.ptMaxPosition = {-a, -b};
  SetWindowPlacement(form->Handle(), &placement);
}

void TFormPlacement::SetPreventResize(bool value) {
  if (!Form() || preventResize_ == value) return;
  preventResize_ = value;
  AdjustMaximizedPosition();
  ApplyPreventResize();
}

void TFormPlacement::ApplyPreventResize() {
  TCustomForm* form = Form();
  if (!form || ComponentState.Contains(csDesigning)) return;
  if (preventResize_) hadMaximize_ = form->GetBorderIcons().Contains(biMaximize);
  // The border change re-creates the window: no save or restore meanwhile.
  const bool wasActive = Active;
  Active = false;
  TBorderIcons icons = form->GetBorderIcons();
  if (!preventResize_ && hadMaximize_ && form->GetBorderStyle() != bsDialog)
    icons.Include(biMaximize);
  else
    icons.Exclude(biMaximize);
  form->SetBorderIcons(icons);
  Active = wasActive;
  if (!ComponentState.Contains(csLoading)) UpdateWindowHook();
}

void TFormPlacement::UpdateWindowHook() {
  if (ComponentState.Contains(csDesigning)) return;
  TCustomForm* form = Form();
  const bool needed = form && (!minMaxInfo_->IsDefault() || preventResize_);
  hook_->SetWinControl(needed ? form : nullptr);
  hook_->SetActive(needed);
}

void TFormPlacement::MinMaxInfoChanged() {
  if (!ComponentState.Contains(csLoading)) UpdateWindowHook();
}

void TFormPlacement::Loaded() {
  TComponent::Loaded();
  if (ComponentState.Contains(csDesigning)) return;
  if (!formHooked_) HookFormEvents();
  UpdateWindowHook();
}

void TFormPlacement::HookFormEvents() {
  TCustomForm* form = Form();
  if (!form) return;
  formHooked_ = true;
  formOnShow_ = form->OnShow;
  formOnCloseQuery_ = form->OnCloseQuery;
  formOnDestroy_ = form->OnDestroy;
  form->OnShow = [this](TObject* sender) {
    try {
      if (Active) RestoreFormPlacement();
    } catch (...) {
      Application->HandleException(this);
    }
    if (formOnShow_) formOnShow_(sender);
  };
  form->OnCloseQuery = [this, form](TObject* sender, bool& canClose) {
    if (formOnCloseQuery_) formOnCloseQuery_(sender, canClose);
    try {
      if (canClose && Active && form->Handle()) SaveFormPlacement();
    } catch (...) {
      Application->HandleException(this);
    }
  };
  form->OnDestroy = [this](TObject* sender) {
    try {
      if (Active && !saved_) {
        destroying_ = true;
        SaveFormPlacement();
        destroying_ = false;
      }
    } catch (...) {
      destroying_ = false;
      Application->HandleException(this);
    }
    if (formOnDestroy_) formOnDestroy_(sender);
  };
  hadMaximize_ = form->GetBorderIcons().Contains(biMaximize);
  if (preventResize_) ApplyPreventResize();
}

void TFormPlacement::UnhookFormEvents() {
  TCustomForm* form = Form();
  if (!form || !formHooked_) return;
  form->OnShow = std::move(formOnShow_);
  form->OnCloseQuery = std::move(formOnCloseQuery_);
  form->OnDestroy = std::move(formOnDestroy_);
  formHooked_ = false;
}

void TFormPlacement::WndMessage(TObject*, TMessage& m, bool&) {
  TCustomForm* form = Form();
  if (!form) return;
  if (preventResize_) {
    switch (m.Msg) {
      case WM_GETMINMAXINFO:
        if (form->HandleAllocated() && IsWindowVisible(form->Handle())) {
          auto* info = reinterpret_cast<MINMAXINFO*>(m.LParam);
          info->ptMinTrackSize = info->ptMaxTrackSize = {form->GetWidth(), form->GetHeight()};
        }
        m.Result = 1;
        break;
      case WM_NCHITTEST:
        if (m.Result >= HTLEFT && m.Result <= HTBOTTOMRIGHT) m.Result = HTNOWHERE;
        break;
      case WM_INITMENUPOPUP:
        if (HIWORD(m.LParam)) {
          if (form->GetMenu()) form->GetMenu()->DispatchPopup(HMENU(m.WParam));
          EnableMenuItem(HMENU(m.WParam), SC_SIZE, MF_BYCOMMAND | MF_GRAYED);
          EnableMenuItem(HMENU(m.WParam), SC_MAXIMIZE, MF_BYCOMMAND | MF_GRAYED);
          m.Result = 1;
        }
        break;
      default: break;
    }
  } else if (m.Msg == WM_GETMINMAXINFO && !minMaxInfo_->IsDefault()) {
    auto* info = reinterpret_cast<MINMAXINFO*>(m.LParam);
    const TWinMinMaxInfo& limits = *minMaxInfo_;
    auto set = [](LONG& member, int value) {
      if (value) member = value;
    };
    set(info->ptMinTrackSize.x, limits.GetMinTrackWidth());
    set(info->ptMinTrackSize.y, limits.GetMinTrackHeight());
    set(info->ptMaxTrackSize.x, limits.GetMaxTrackWidth());
    set(info->ptMaxTrackSize.y, limits.GetMaxTrackHeight());
    set(info->ptMaxSize.x, limits.GetMaxSizeWidth());
    set(info->ptMaxSize.y, limits.GetMaxSizeHeight());
    set(info->ptMaxPosition.x, limits.GetMaxPosLeft());
    set(info->ptMaxPosition.y, limits.GetMaxPosTop());
    m.Result = 1;
  }
}

// --- TStoredValue, TStoredValues ------------------------------------------------------

TFormPlacement* TStoredValue::Storage() const {
  auto* values = dynamic_cast<TStoredValues*>(GetCollection());
  return values ? values->Storage() : nullptr;
}

void TStoredValue::SetName(const std::string& value) {
  if (SameText(value, name_)) {
    name_ = value;
    return;
  }
  if (auto* values = dynamic_cast<TStoredValues*>(GetCollection()); values && values->IndexOf(value) >= 0)
    throw EStringListError(SDuplicateString);
  name_ = value;
}

std::string TStoredValue::GetDisplayName() { return name_.empty() ? TCollectionItem::GetDisplayName() : name_; }

void TStoredValue::Save() {
  TFormPlacement* storage = Storage();
  if (!storage) return;
  Variant copy = Value;
  if (OnSave) OnSave(this, copy);
  std::string text = VarToStr(copy);
  if (!KeyString.empty()) text = EncodeXorHex(KeyString, text);
  storage->WriteSectionValue(name_, text);
}

void TStoredValue::Restore() {
  TFormPlacement* storage = Storage();
  if (!storage) return;
  std::string defaultText = VarToStr(Value);
  if (!KeyString.empty()) defaultText = EncodeXorHex(KeyString, defaultText);
  std::string text = storage->ReadSectionValue(name_, defaultText);
  if (!KeyString.empty()) text = DecodeXorHex(KeyString, text);
  Variant restored(text);
  if (OnRestore) OnRestore(this, restored);
  Value = restored;
}

int TStoredValues::IndexOf(const std::string& name) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(Value(i)->GetName(), name)) return i;
  return -1;
}

TStoredValue* TStoredValues::AddValue(const std::string& name) {
  auto* value = static_cast<TStoredValue*>(Add());
  try {
    value->SetName(name);
  } catch (...) {
    delete value;
    throw;
  }
  return value;
}

void TStoredValues::SaveValues() {
  for (int i = 0; i < Count(); ++i) Value(i)->Save();
}

void TStoredValues::RestoreValues() {
  for (int i = 0; i < Count(); ++i) Value(i)->Restore();
}

// --- TFormStorage ----------------------------------------------------------------------

TFormStorage::TFormStorage(TComponent* owner)
    : TFormPlacement(owner), storedProps_(std::make_unique<TStringList>()),
      storedValues_(std::make_unique<TStoredValues>(this)) {}

TFormStorage::~TFormStorage() {
  storedProps_.reset();
  storedValues_.reset();
}

void TFormStorage::SetStoredProps(TStringList* value) {
  storedProps_->Assign(value);
  SyncStoredList(Owner(), *storedProps_, true);
  for (int i = 0; i < storedProps_->Count(); ++i)
    if (auto* component = dynamic_cast<TComponent*>(storedProps_->Objects(i))) component->FreeNotification(this);
}

namespace {
TPropsStorage PropsWorker(TFormPlacement* placement, TComponent* owner) {
  TPropsStorage worker;
  worker.Owner = owner;
  worker.Section = placement->GetIniSection();
  worker.OnReadString = [placement](const std::string& section, const std::string& name, const std::string& def) {
    return placement->ReadString(section, name, def);
  };
  worker.OnWriteString = [placement](const std::string& section, const std::string& name, const std::string& value) {
    placement->WriteString(section, name, value);
  };
  worker.OnEraseSection = [placement](const std::string& section) {
    if (placement->Storage()) placement->Storage()->EraseSection(section);
  };
  return worker;
}
}  // namespace

void TFormStorage::SaveProperties() {
  TPropsStorage worker = PropsWorker(this, Owner());
  worker.StoreObjectsProps(Owner(), *storedProps_);
}

void TFormStorage::RestoreProperties() {
  try {
    TPropsStorage worker = PropsWorker(this, Owner());
    worker.LoadObjectsProps(Owner(), *storedProps_);
  } catch (const Exception&) {
    // Restoring never reports: what cannot be read stays as it is.
  }
}

void TFormStorage::SavePlacement() {
  TFormPlacement::SavePlacement();
  SaveProperties();
  storedValues_->SaveValues();
}

void TFormStorage::RestorePlacement() {
  TFormPlacement::RestorePlacement();
  RestoreProperties();
  storedValues_->RestoreValues();
}

void TFormStorage::Loaded() {
  TFormPlacement::Loaded();
  SyncStoredList(Owner(), *storedProps_, true);
}

void TFormStorage::Notification(TComponent* component, TOperation operation) {
  TFormPlacement::Notification(component, operation);
  if (operation != opRemove || ComponentState.Contains(csDestroying) || !storedProps_) return;
  for (int i = storedProps_->Count() - 1; i >= 0; --i)
    if (storedProps_->Objects(i) == component) storedProps_->Delete(i);
}

void TFormStorage::WriteState(TWriter& writer) {
  SyncStoredList(Owner(), *storedProps_, false);
  TFormPlacement::WriteState(writer);
}

CLASSLIB_DESCRIBE(TStoredValue, c) {
  c.Property("Name", &TStoredValue::GetName, &TStoredValue::SetName);
  c.Property("Value", &TStoredValue::Value).Stored([](TObject* o) {
    return !static_cast<TStoredValue*>(o)->Value.IsEmpty();
  });
  c.Property("KeyString", &TStoredValue::KeyString);
  c.Property("OnSave", &TStoredValue::OnSave);
  c.Property("OnRestore", &TStoredValue::OnRestore);
}

CLASSLIB_DESCRIBE(TStoredValues, c) { (void)c; }

CLASSLIB_DESCRIBE(TFormStorage, c) {
  c.Property("StoredProps", &TFormStorage::GetStoredProps, &TFormStorage::SetStoredProps);
  c.Property("StoredValues", &TFormStorage::GetStoredValues, &TFormStorage::SetStoredValues);
}

CLASSLIB_DESCRIBE(TWinMinMaxInfo, c) {
  c.Property("MaxPosLeft", &TWinMinMaxInfo::GetMaxPosLeft, &TWinMinMaxInfo::SetMaxPosLeft).Default(0);
  c.Property("MaxPosTop", &TWinMinMaxInfo::GetMaxPosTop, &TWinMinMaxInfo::SetMaxPosTop).Default(0);
  c.Property("MaxSizeHeight", &TWinMinMaxInfo::GetMaxSizeHeight, &TWinMinMaxInfo::SetMaxSizeHeight).Default(0);
  c.Property("MaxSizeWidth", &TWinMinMaxInfo::GetMaxSizeWidth, &TWinMinMaxInfo::SetMaxSizeWidth).Default(0);
  c.Property("MaxTrackHeight", &TWinMinMaxInfo::GetMaxTrackHeight, &TWinMinMaxInfo::SetMaxTrackHeight).Default(0);
  c.Property("MaxTrackWidth", &TWinMinMaxInfo::GetMaxTrackWidth, &TWinMinMaxInfo::SetMaxTrackWidth).Default(0);
  c.Property("MinTrackHeight", &TWinMinMaxInfo::GetMinTrackHeight, &TWinMinMaxInfo::SetMinTrackHeight).Default(0);
  c.Property("MinTrackWidth", &TWinMinMaxInfo::GetMinTrackWidth, &TWinMinMaxInfo::SetMinTrackWidth).Default(0);
}

CLASSLIB_DESCRIBE(TFormPlacement, c) {
  c.Property("Active", &TFormPlacement::Active).Default(true);
  c.Property("IniFileName", &TFormPlacement::GetIniFileName, &TFormPlacement::SetIniFileName);
  c.Property("IniSection", &TFormPlacement::GetIniSection, &TFormPlacement::SetIniSection);
  c.Property("MinMaxInfo", &TFormPlacement::GetMinMaxInfo, &TFormPlacement::SetMinMaxInfo);
  c.Property("Options", &TFormPlacement::Options);
  c.Property("PreventResize", &TFormPlacement::GetPreventResize, &TFormPlacement::SetPreventResize).Default(false);
  c.Property("RegistryRoot", &TFormPlacement::RegistryRoot).Default(prCurrentUser);
  c.Property("UseRegistry", &TFormPlacement::UseRegistry).Default(false);
  c.Property("Version", &TFormPlacement::Version).Default(0);
  c.Property("OnSavePlacement", &TFormPlacement::OnSavePlacement);
  c.Property("OnRestorePlacement", &TFormPlacement::OnRestorePlacement);
}

}  // namespace dialora
