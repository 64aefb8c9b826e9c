#include <classlib/WinApi.h>

#include "AppUtils.h"

#include <classlib/Registry.h>
#include <classlib/SysUtils.h>

#include "StrUtils.h"

namespace dialora {

using namespace classlib;

namespace {
std::string ProgramFileName() {
  char path[MAX_PATH + 1] = {};
  const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  return ExtractFileName(std::string(path, n));
}
}  // namespace

std::string GetDefaultSection(TComponent* component) {
  if (!component) return {};
  if (auto* form = dynamic_cast<TCustomForm*>(component)) return form->ClassName();
  if (auto* control = dynamic_cast<TControl*>(component)) {
    if (TCustomForm* form = control->GetParentForm()) return form->ClassName() + control->GetName();
    if (control->Parent()) return control->Parent()->GetName() + control->GetName();
    return control->GetName();
  }
  if (auto* form = dynamic_cast<TCustomForm*>(component->Owner()))
    return form->ClassName() + "." + component->GetName();
  return component->GetName();
}

std::string GetDefaultIniName() { return ChangeFileExt(ProgramFileName(), ".INI"); }

std::string GetDefaultIniRegKey() { return "Software\\" + ChangeFileExt(ProgramFileName(), ""); }

namespace {
bool IsStorage(TCustomIniFile* storage) {
  return dynamic_cast<TRegistryIniFile*>(storage) || dynamic_cast<TIniFile*>(storage);
}
}  // namespace

std::string IniReadString(TCustomIniFile* storage, const std::string& section, const std::string& name,
                          const std::string& defaultValue) {
  return IsStorage(storage) ? storage->ReadString(section, name, defaultValue) : defaultValue;
}

void IniWriteString(TCustomIniFile* storage, const std::string& section, const std::string& name,
                    const std::string& value) {
  if (!IsStorage(storage)) return;
  std::string stored = value;
  if (dynamic_cast<TIniFile*>(storage) && value.size() > 1 &&
      ((value.front() == '"' && value.back() == '"') || (value.front() == '\'' && value.back() == '\'')))
    stored = "\"" + value + "\"";
  storage->WriteString(section, name, stored);
}

int IniReadInteger(TCustomIniFile* storage, const std::string& section, const std::string& name,
                   int defaultValue) {
  return IsStorage(storage) ? storage->ReadInteger(section, name, defaultValue) : defaultValue;
}

void IniWriteInteger(TCustomIniFile* storage, const std::string& section, const std::string& name, int value) {
  if (IsStorage(storage)) storage->WriteInteger(section, name, value);
}

std::string ResolutionSuffix() {
  return Format("(%dx%d)", {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
}

std::string ReadPositionValue(TCustomIniFile* storage, const std::string& section, const std::string& name) {
  std::string value = IniReadString(storage, section, name + ResolutionSuffix(), "");
  if (value.empty()) value = IniReadString(storage, section, name, "");
  return value;
}

void WritePositionValue(TCustomIniFile* storage, const std::string& section, const std::string& name,
                        const std::string& value) {
  IniWriteString(storage, section, name + ResolutionSuffix(), value);
  IniWriteString(storage, section, name, value);
}

void WriteFormPlacement(TCustomForm* form, TCustomIniFile* storage, const std::string& section) {
  WINDOWPLACEMENT placement{};
  placement.length = 44;
  GetWindowPlacement(form->Handle(), &placement);
  if (form == Application->MainForm() && Application->IsMinimized()) placement.showCmd = SW_SHOWMINIMIZED;
  if (form->GetFormStyle() == fsMDIChild && form->GetWindowState() == wsMinimized)
    placement.flags |= WPF_SETMINPOSITION;
  IniWriteInteger(storage, section, "Flags", int(placement.flags));
  IniWriteInteger(storage, section, "ShowCmd", int(placement.showCmd));
  IniWriteInteger(storage, section, "PixelsPerInch", Screen->PixelsPerInch());
  WritePositionValue(storage, section, "MinMaxPos",
                     Format("%d,%d,%d,%d", {int(placement.ptMinPosition.x), int(placement.ptMinPosition.y),
                                            int(placement.ptMaxPosition.x), int(placement.ptMaxPosition.y)}));
  const RECT& r = placement.rcNormalPosition;
  WritePositionValue(storage, section, "NormPos",
                     Format("%d,%d,%d,%d", {int(r.left), int(r.top), int(r.right), int(r.bottom)}));
}

namespace {
int Word(const std::string& value, int n, int defaultValue) {
  return StrToIntDef(WordAt(n, value, " ,"), defaultValue);
}
}  // namespace

void ReadFormPlacement(TCustomForm* form, TCustomIniFile* storage, const std::string& section, bool loadState,
                       bool loadPosition) {
  if (!loadState && !loadPosition) return;
  WINDOWPLACEMENT placement{};
  placement.length = 44;
  GetWindowPlacement(form->Handle(), &placement);
  if (!IsWindowVisible(form->Handle())) placement.showCmd = SW_HIDE;
  if (loadPosition) {
    bool found = false;
    placement.flags = UINT(IniReadInteger(storage, section, "Flags", int(placement.flags)));
    const std::string minMax = ReadPositionValue(storage, section, "MinMaxPos");
    if (!minMax.empty()) {
      placement.ptMinPosition = {Word(minMax, 1, 0), Word(minMax, 2, 0)};
      placement.ptMaxPosition = {Word(minMax, 3, 0), Word(minMax, 4, 0)};
      found = true;
    }
    const std::string norm = ReadPositionValue(storage, section, "NormPos");
    if (!norm.empty()) {
      const int left = form->GetLeft(), top = form->GetTop();
      placement.rcNormalPosition = {Word(norm, 1, left), Word(norm, 2, top), Word(norm, 3, left + form->GetWidth()),
                                    Word(norm, 4, top + form->GetHeight())};
      found = true;
    }
    if (IniReadInteger(storage, section, "PixelsPerInch", Screen->PixelsPerInch()) != Screen->PixelsPerInch())
      found = false;
    if (found) {
      RECT& r = placement.rcNormalPosition;
      const TFormBorderStyle border = form->GetBorderStyle();
      if (border != bsSizeable && border != bsSizeToolWin) {
        // A window of fixed size keeps the size it was designed with.
        r.right = r.left + form->GetWidth();
        r.bottom = r.top + form->GetHeight();
      }
      if (r.right > r.left) {
        // A centred form would be centred again when shown: it stays where put.
        if (form->GetPosition() == poScreenCenter) {
          form->ComponentState.Include(csDesigning);
          form->SetPosition(poDesigned);
          form->ComponentState.Exclude(csDesigning);
        }
        SetWindowPlacement(form->Handle(), &placement);
      }
    }
  }
  if (loadState) {
    const bool mainForm = form == Application->MainForm();
    TWindowState state =
        mainForm && (form->GetFormStyle() == fsMDIForm || form->GetPosition() == poDefault) ? wsMaximized : wsNormal;
    switch (IniReadInteger(storage, section, "ShowCmd", SW_HIDE)) {
      case SW_SHOWNORMAL:
      case SW_SHOW:
      case SW_RESTORE: state = wsNormal; break;
      case SW_SHOWMINIMIZED:
      case SW_MINIMIZE:
      case SW_SHOWMINNOACTIVE: state = wsMinimized; break;
      case SW_SHOWMAXIMIZED: state = wsMaximized; break;
      default: break;
    }
    // The main form does not come back minimised: it shows normal.
    if (!(state == wsMinimized && mainForm)) form->SetWindowState(state);
  }
  form->Update();
}

}  // namespace dialora
