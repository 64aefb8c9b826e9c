// Where a form's tool windows are, kept between sessions: each window's
// values lie in a section (INI) or a subkey (registry) named after it.
#include <memory>

#include "ToolWnd.h"
#include "classlib/IniFiles.h"
#include "classlib/Registry.h"
#include "classlib/SysUtils.h"

namespace dialora {

using namespace classlib;

namespace {

const char* const kNoName = "Cannot save tool window's position because Name property is not set";
const char* const kNoDockName = "Cannot save tool window's position because DockedTo's Name property not set";

// The current version of the values; version 2 lacks LastDock.
constexpr int kRev = 3;

TDock* FindDock(TComponent* form, const std::string& name, bool mustAllowDrag) {
  for (int i = 0; i < form->ComponentCount(); ++i) {
    auto* dock = dynamic_cast<TDock*>(form->Components(i));
    if (dock && dock->GetName() == name && (!mustAllowDrag || dock->GetAllowDrag())) return dock;
  }
  return nullptr;
}

std::string NameOrEmpty(const TComponent* c) { return c ? c->GetName() : std::string(); }

}  // namespace

void ReadBarPlaces(TComponent* Form, const TPositionReadInt& ReadIntProc, const TPositionReadString& ReadStringProc,
                   void* ExtraData) {
  // The docks lay out once each, after every window has its place.
  std::vector<TDock*> docks;
  auto endUpdates = [&] {
    for (auto it = docks.rbegin(); it != docks.rend(); ++it) (*it)->EndUpdate();
  };
  try {
    for (int i = 0; i < Form->ComponentCount(); ++i)
      if (auto* dock = dynamic_cast<TDock*>(Form->Components(i))) {
        dock->BeginUpdate();
        docks.push_back(dock);
      }
    for (int i = 0; i < Form->ComponentCount(); ++i) {
      auto* w = dynamic_cast<TCustomToolWindow*>(Form->Components(i));
      if (!w) continue;
      const std::string name = w->GetName();
      if (name.empty()) throw Exception(kNoName);
      const int rev = ReadIntProc(name, "Rev", 0, ExtraData);
      if (rev != 2 && rev != 3) continue;
      w->SetVisible(ReadIntProc(name, "Visible", w->GetVisible() ? 1 : 0, ExtraData) != 0);
      const std::string dockedTo = ReadStringProc(name, "DockedTo", std::string(), ExtraData);
      const bool floating = dockedTo == "+";
      TDock* dock = floating || dockedTo.empty() ? nullptr : FindDock(Form, dockedTo, true);
      if (!floating && !dock) continue;
      w->SetDockRow(ReadIntProc(name, "DockRow", w->GetDockRow(), ExtraData));
      w->SetDockPos(ReadIntProc(name, "DockPos", w->GetDockPos(), ExtraData));
      const int floatLeft = ReadIntProc(name, "FloatLeft", 0, ExtraData);
      const int floatTop = ReadIntProc(name, "FloatTop", 0, ExtraData);
      w->ReadExtraPosition(ReadIntProc, ReadStringProc, ExtraData);
      w->FloatingPosition = {floatLeft, floatTop};
      if (dock) {
        w->SetParent(dock);
      } else {
        w->SetParent(OwningFormOrFail(w));
        w->SetBounds(floatLeft, floatTop, w->GetWidth(), w->GetHeight());
        w->KeepOnScreen(true);
        if (rev >= 3 && w->GetUseLastDock())
          if (TDock* last = FindDock(Form, ReadStringProc(name, "LastDock", std::string(), ExtraData), false))
            w->SetLastDock(last);
      }
      w->RearrangeBar();
      w->PositionLoaded();
    }
  } catch (...) {
    endUpdates();
    throw;
  }
  endUpdates();
}

void WriteBarPlaces(TComponent* Form, const TPositionWriteInt& WriteIntProc,
                    const TPositionWriteString& WriteStringProc, void* ExtraData) {
  for (int i = 0; i < Form->ComponentCount(); ++i) {
    auto* w = dynamic_cast<TCustomToolWindow*>(Form->Components(i));
    if (!w) continue;
    const std::string name = w->GetName();
    if (name.empty()) throw Exception(kNoName);
    TDock* dock = w->Docked() ? w->GetDockedTo() : nullptr;
    if (dock && dock->GetAllowDrag() && dock->GetName().empty()) throw Exception(kNoDockName);
    // A bar in a dock the user cannot drag from keeps its design place.
    const std::string dockedTo = dock ? (dock->GetAllowDrag() ? dock->GetName() : std::string())
                                      : (w->Floating() ? "+" : std::string());
    WriteIntProc(name, "Rev", kRev, ExtraData);
    WriteIntProc(name, "Visible", w->GetVisible() ? 1 : 0, ExtraData);
    WriteStringProc(name, "DockedTo", dockedTo, ExtraData);
    WriteStringProc(name, "LastDock", NameOrEmpty(w->GetLastDock()), ExtraData);
    WriteIntProc(name, "DockRow", w->GetDockRow(), ExtraData);
    WriteIntProc(name, "DockPos", w->GetDockPos(), ExtraData);
    WriteIntProc(name, "FloatLeft", w->FloatingPosition.x, ExtraData);
    WriteIntProc(name, "FloatTop", w->FloatingPosition.y, ExtraData);
    w->WriteExtraPosition(WriteIntProc, WriteStringProc, ExtraData);
  }
}

namespace {

TIniReadWriteData& IniData(void* data) { return *static_cast<TIniReadWriteData*>(data); }

int IniReadInt(const std::string& window, const std::string& value, int def, void* data) {
  TIniReadWriteData& d = IniData(data);
  return d.IniFile->ReadInteger(d.SectionNamePrefix + window, value, def);
}
std::string IniReadString(const std::string& window, const std::string& value, const std::string& def, void* data) {
  TIniReadWriteData& d = IniData(data);
  return d.IniFile->ReadString(d.SectionNamePrefix + window, value, def);
}
void IniWriteInt(const std::string& window, const std::string& value, int v, void* data) {
  TIniReadWriteData& d = IniData(data);
  d.IniFile->WriteInteger(d.SectionNamePrefix + window, value, v);
}
void IniWriteString(const std::string& window, const std::string& value, const std::string& v, void* data) {
  TIniReadWriteData& d = IniData(data);
  d.IniFile->WriteString(d.SectionNamePrefix + window, value, v);
}

}  // namespace

void ReadBarPlacesFromIni(TComponent* Form, const std::string& FileName, const std::string& SectionNamePrefix) {
  TIniFile ini(FileName);
  TIniReadWriteData data{&ini, SectionNamePrefix};
  ReadBarPlaces(Form, IniReadInt, IniReadString, &data);
}

void WriteBarPlacesToIni(TComponent* Form, const std::string& FileName, const std::string& SectionNamePrefix) {
  TIniFile ini(FileName);
  TIniReadWriteData data{&ini, SectionNamePrefix};
  WriteBarPlaces(Form, IniWriteInt, IniWriteString, &data);
  ini.UpdateFile();
}

void ReadBarPlacesFromRegistry(TComponent* Form, const std::string& BaseKeyName) {
  TRegistryIniFile reg(HKEY_CURRENT_USER, BaseKeyName);
  TIniReadWriteData data{&reg, std::string()};
  ReadBarPlaces(Form, IniReadInt, IniReadString, &data);
}

void WriteBarPlacesToRegistry(TComponent* Form, const std::string& BaseKeyName) {
  TRegistryIniFile reg(HKEY_CURRENT_USER, BaseKeyName);
  TIniReadWriteData data{&reg, std::string()};
  WriteBarPlaces(Form, IniWriteInt, IniWriteString, &data);
}

}  // namespace dialora
