#include "DSAMsg.h"

#include <algorithm>
#include <array>
#include <memory>

#include "classlib/IniFiles.h"
#include "classlib/Registry.h"

namespace reminder {

using namespace classlib;

namespace {

// The characters the system calls letters or digits in the ANSI code page,
// read once.
const std::array<bool, 256>& AlphaNumerics() {
  static const std::array<bool, 256> table = [] {
    std::array<bool, 256> t{};
    for (int c = 1; c < 256; ++c) t[c] = IsCharAlphaNumericA(static_cast<CHAR>(c)) != 0;
    return t;
  }();
  return table;
}

bool UseRegistry = false;

// Runs `work` with the unit's registry switch set to the form's own.
template <class F>
auto WithRegistrySwitch(bool useRegistry, F work) {
  const bool previous = UseRegistry;
  UseRegistry = useRegistry;
  struct Restore {
    bool value;
    ~Restore() { UseRegistry = value; }
  } restore{previous};
  return work();
}

void CleanBoth(std::string& storage, std::string& name, const char* blankError) {
  if (storage.empty()) storage = DSADefaultStorage();
  storage = CleanDSAName(storage, true);
  name = CleanDSAName(name, false);
  if (storage.empty() || name.empty()) throw EDSAError(blankError);
}

std::string CheckBoxCaptionWidthText() { return StripHotkey(SDSACheckBoxCaption); }

// The box's width: its caption's text plus room for the box itself.
int CheckBoxWidth(TForm* form) {
  TCanvas* canvas = form->Canvas();
  canvas->Font()->Assign(form->Font());
  return canvas->TextWidth(CheckBoxCaptionWidthText()) + 19;
}

void CentreVertically(TForm* form) {
  form->SetTop((Screen->Height() - form->GetHeight()) / 2);
}

TCheckBox* NewCheckBox(TForm* form, int left) {
  auto* box = new TCheckBox(form);
  box->SetName(kDSACheckBoxName);
  box->SetParent(form);
  box->SetCaption(SDSACheckBoxCaption);
  box->SetBounds(left, form->ClientHeight(), CheckBoxWidth(form), box->GetHeight());
  return box;
}

// Places the box just below the client area at `left`, grows the area by
// the box and `margin`, and widens the form to hold the box.
void FitCheckBox(TForm* form, TCheckBox* box, int left, int margin) {
  const int width = CheckBoxWidth(form);
  box->SetBounds(left, form->ClientHeight(), width, box->GetHeight());
  form->SetClientHeight(form->ClientHeight() + box->GetHeight() + margin);
  if (form->ClientWidth() < width + 2 * left) form->SetClientWidth(width + 2 * left);
}

}  // namespace

std::string CleanDSAName(const std::string& name, bool storage) {
  const auto& alnum = AlphaNumerics();
  std::string out = name;
  // A storage is a file or key path: any character of it may be part of a
  // folder's name ("Program Files (x86)", "PROGRA~1"), so only the ends are
  // trimmed.
  for (char& c : out) {
    if (storage) break;
    const auto u = static_cast<unsigned char>(c);
    if (alnum[u]) continue;
    c = ' ';
  }
  const size_t first = out.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

std::string DSADefaultStorage() { return "Software\\" + Application->GetTitle() + "\\DSADialogs"; }

bool DSAUseRegistry() { return UseRegistry; }
void SetDSAUseRegistry(bool useRegistry) { UseRegistry = useRegistry; }

bool GetDSAShowable(const std::string& storageIn, const std::string& nameIn) {
  std::string storage = storageIn, name = nameIn;
  CleanBoth(storage, name, SDSAGetStateBlank);
  if (UseRegistry) {
    TRegistry reg(KEY_READ);
    reg.SetRootKey(HKEY_CURRENT_USER);
    try {
      if (!reg.OpenKey(storage + "\\" + name, false)) return true;
      return !reg.ReadBool("DontShow");
    } catch (const Exception&) {
      return true;
    }
  }
  TIniFile ini(storage);
  return !ini.ReadBool(name, "DontShow", false);
}

void SetDSAShowable(const std::string& storageIn, const std::string& nameIn, bool showable) {
  std::string storage = storageIn, name = nameIn;
  CleanBoth(storage, name, SDSASetStateBlank);
  try {
    if (UseRegistry) {
      TRegistry reg;
      reg.SetRootKey(HKEY_CURRENT_USER);
      if (reg.OpenKey(storage + "\\" + name, true)) reg.WriteBool("DontShow", !showable);
    } else {
      TIniFile ini(storage);
      ini.WriteBool(name, "DontShow", !showable);
    }
  } catch (const Exception&) {
    // The state is not kept; the question keeps being shown.
  }
}

bool GetDSAShowable(const TClass& cls) { return GetDSAShowable("", cls.ClassName); }
void SetDSAShowable(const TClass& cls, bool showable) { SetDSAShowable("", cls.ClassName, showable); }

int ShowDSAMessage(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, int defaultResult,
                   const std::string& nameIn, const std::string& storage, int helpContext) {
  const std::string name = nameIn.empty() ? msg : nameIn;
  if (!GetDSAShowable(storage, name)) return defaultResult;
  std::unique_ptr<TForm> dialog(CreateMessageDialog(msg, type, buttons));
  dialog->HelpContext = helpContext;
  auto* anchor = dynamic_cast<TControl*>(dialog->FindComponent("Image"));
  if (!anchor) anchor = dynamic_cast<TControl*>(dialog->FindComponent("Message"));
  TCheckBox* box = nullptr;
  if (anchor) {
    box = NewCheckBox(dialog.get(), anchor->GetLeft());
    FitCheckBox(dialog.get(), box, anchor->GetLeft(), anchor->GetTop());
    CentreVertically(dialog.get());
  }
  const int result = dialog->ShowModal();
  if (box) SetDSAShowable(storage, name, !box->GetChecked());
  return result;
}

// ---------------------------------------------------------------------------

TDSAForm::~TDSAForm() {
  ResolveCheckBox();
  if (FCheckBox) {
    try {
      SetDSA_Showable(!FCheckBox->GetChecked());
    } catch (const Exception&) {
      // A blank storage: nothing can be kept, and a destructor must not throw.
    }
  }
}

std::string TDSAForm::QuestionName() const { return DSA_ID.empty() ? ClassName() : DSA_ID; }

void TDSAForm::ResolveCheckBox() {
  if (FCheckBox) return;
  for (TComponent* c : FInserted) {
    if (auto* box = dynamic_cast<TCheckBox*>(c)) {
      FInserted.clear();
      SetDSA_CheckBox(box);
      return;
    }
  }
  FInserted.clear();
}

TCheckBox* TDSAForm::GetDSA_CheckBox() {
  ResolveCheckBox();
  return FCheckBox;
}

void TDSAForm::SetDSA_CheckBox(TCheckBox* box) {
  FInserted.clear();
  if (FCheckBox == box) return;
  if (FCheckBox) FCheckBox->RemoveFreeNotification(this);
  FCheckBox = box;
  if (box) box->FreeNotification(this);
}

bool TDSAForm::GetDSA_Showable() {
  return WithRegistrySwitch(DSA_UseRegistry, [&] { return GetDSAShowable(DSA_Filename, QuestionName()); });
}

void TDSAForm::SetDSA_Showable(bool showable) {
  if (ComponentState.Contains(csLoading)) return;
  WithRegistrySwitch(DSA_UseRegistry, [&] {
    SetDSAShowable(DSA_Filename, QuestionName(), showable);
    return 0;
  });
}

void TDSAForm::Notification(TComponent* component, TOperation operation) {
  TForm::Notification(component, operation);
  if (operation == opInsert && !FCheckBox && !ComponentState.Contains(csDestroying)) {
    FInserted.push_back(component);
  } else if (operation == opRemove) {
    if (component == FCheckBox) FCheckBox = nullptr;
    std::erase(FInserted, component);
  }
}

int TDSAForm::ShowModalDSA(const std::string& storage, const std::string& nameIn, int defaultResult) {
  const std::string name = nameIn.empty() ? ClassName() : nameIn;
  if (!GetDSAShowable(storage, name)) return defaultResult;
  TControl* leftmost = nullptr;
  TControl* topmost = nullptr;
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (!leftmost || c->GetLeft() < leftmost->GetLeft()) leftmost = c;
    if (!topmost || c->GetTop() < topmost->GetTop()) topmost = c;
  }
  TCheckBox* box = nullptr;
  if (leftmost) {
    box = dynamic_cast<TCheckBox*>(FindComponent(kDSACheckBoxName));
    if (!box) box = NewCheckBox(this, leftmost->GetLeft());
    box->SetCaption(SDSACheckBoxCaption);
    FitCheckBox(this, box, leftmost->GetLeft(), topmost->GetTop());
    if (GetPosition() == poScreenCenter) CentreVertically(this);
  }
  const int result = ShowModal();
  if (box) SetDSAShowable(storage, name, !box->GetChecked());
  return result;
}

CLASSLIB_DESCRIBE(TDSAForm, c) {
  c.Property("Version", &TDSAForm::GetVersion).Stored(false);
  c.Property("DSA_UseRegistry", &TDSAForm::DSA_UseRegistry).Default(false);
  c.Property("DSA_Filename", &TDSAForm::DSA_Filename);
  c.Property("DSA_ID", &TDSAForm::DSA_ID);
  c.Property("DSA_DefaultResult", &TDSAForm::DSA_DefaultResult).Default(1);
  c.Property("DSA_CheckBox", &TDSAForm::GetDSA_CheckBox, &TDSAForm::SetDSA_CheckBox);
  c.Property("DSA_Showable", &TDSAForm::GetDSA_Showable, &TDSAForm::SetDSA_Showable).Stored(false);
}

}  // namespace reminder
