#include "ab_AddressActions.h"

#include <memory>

#include <classlib/Forms.h>
#include <classlib/SysUtils.h>

#include "ab_Action.h"
#include "ab_AddQI.h"
#include "ab_Chest.h"
#include "ab_EntryDef.h"
#include "ab_FormStore.h"
#include "ab_QuickDial.h"
#include "ab_ShellOpen.h"
#include "gen_misc.h"

namespace dialora {

using namespace classlib;

namespace {
void Tell(const std::string& text, TMessageKind kind = TMessageKind::Error) {
  ShowRecordsMessage(text, kind, TMessageButtons::OK);
}
bool Ask(const std::string& text) {
  return ShowRecordsMessage(text, TMessageKind::Confirmation, TMessageButtons::YesNo) == TMessageAnswer::Yes;
}
TQuickListKind DialogKind(TQuickKind kind) {
  return kind == TQuickKind::Dial ? TQuickListKind::Dial : TQuickListKind::Email;
}
}  // namespace

void TAddressActions::DialNumber(const std::string& number, const std::string& name) {
  if (DialerDisabled) {
    Tell(DialerDisabledText);
    return;
  }
  if (number.empty()) return;
  Options.LastCallNumber = number;
  Options.LastCallName = name;
  if (OnRedialChanged) OnRedialChanged();
  if (OnDial) OnDial(number, name);
}

std::string TAddressActions::RedialHint() const {
  if (Options.LastCallNumber.empty()) return "";
  return "Redial number: " + Options.LastCallNumber + " (" + Options.LastCallName + ")";
}

void TAddressActions::RedialLastNumber() {
  if (Options.LastCallNumber.empty()) {
    Tell("No previous phone number to redial.");
    return;
  }
  DialNumber(Options.LastCallNumber, Options.LastCallName);
}

bool TAddressActions::ConfirmAction(int code, const std::string& text) {
  return !Options.ConfirmUserAction || Ask(ConfirmActionText(code, text));
}

bool TAddressActions::AskAction(TEntry* entry, int& code, std::string& text) {
  std::unique_ptr<TForm_Action> form(NewForm<TForm_Action>(nullptr));
  UsePlacementStore(form->FormPlacement, DialogStore, DialogStoreIsRegistry);
  form->SetShowHint(Options.ShowTooltips);
  form->Entry = entry;
  form->ActionCode = code == acNone ? CheckDefaultUserAction(Options.DefaultUserAction) : code;
  form->ActionText = text;
  if (form->ShowModal() == mrOk && form->OKPressed) {
    code = form->ActionCode;
    text = form->ActionText;
  } else {
    code = acNone;
  }
  return code != acNone;
}

void TAddressActions::PerformAction(TEntry* entry, int code, std::string text) {
  if (!Guarded()) return;
  if (!entry && SelectedEntry) entry = SelectedEntry();
  if (!entry) return;
  if (code == acNone && !AskAction(entry, code, text)) return;
  switch (code) {
    case acCallHome: DialNumber(entry->Text[fiHomePhone], entry->GetDisplayName(FirstNameFirst)); break;
    case acCallOffice: DialNumber(entry->Text[fiOfficePhone], entry->GetDisplayName(FirstNameFirst)); break;
    case acCallMobile: DialNumber(entry->Text[fiMobile], entry->GetDisplayName(FirstNameFirst)); break;
    case acEmailHome: LaunchURL(entry, fiHomeEmail); break;
    case acEmailOffice: LaunchURL(entry, fiOfficeEmail); break;
    case acVisitURL: LaunchURL(entry, fiURL); break;
    case acLocalFile: LaunchURL(entry, fiFile); break;
    case acCallAnother: DialNumber(text, ""); break;
    default: break;
  }
}

void TAddressActions::ActivateListItem(const std::string& fieldName, const std::string& value) {
  if (value.empty()) {
    PerformAction(nullptr, acNone);
    return;
  }
  const int field = FieldIndexOfName(fieldName);
  const int code = FieldToAction(field);
  if (code == acNone) {
    Tell(Format("No action is defined for this field (%s)", {fieldName}), TMessageKind::Information);
    return;
  }
  if (ConfirmAction(code, value)) PerformAction(nullptr, code);
}

void TAddressActions::ActivateHotLabel(int tag, const std::string& labelName, const std::string& caption) {
  const int code = HotLabelAction(tag, labelName);
  if (code < acNone && ConfirmAction(code, caption)) PerformAction(nullptr, code, caption);
}

void TAddressActions::LaunchURL(TEntry* entry, int field, const std::string& text) {
  const std::string value = entry ? entry->GetField(field) : text;
  const TLaunchTarget target = LaunchTarget(entry ? field : -1, value);
  if (target.Kind == TLaunchTarget::Refused) {
    Tell(target.Error);
    return;
  }
  // A program or script runs with the user's rights: the user sees what it
  // is and says so first, whatever the confirmation setting.
  if (target.Kind == TLaunchTarget::AskFirst &&
      !Ask("The linked file runs a program or script:\r" + target.Target + "\r\rStart it?"))
    return;
  const int result = ShellOpen(target.Target);
  if (result <= 32) {
    Tell(LaunchErrorText(result));
    return;
  }
  if (Options.MinimizeOnLaunchURL && OnMinimize) OnMinimize();
}

TQuickItemList* TAddressActions::ListOf(TQuickKind kind) const {
  if (!Book) return nullptr;
  return kind == TQuickKind::Dial ? &Book->QuickDial : &Book->QuickEmail;
}

int TAddressActions::PickQuickItem(TQuickKind kind, bool removeMode) {
  if (!Guarded()) return -1;
  TQuickItemList* list = ListOf(kind);
  if (!list) return -1;
  if (list->Count() == 0) {
    Tell(kind == TQuickKind::Dial ? "Quick Dial list is empty." : "Quick Email list is empty.",
         TMessageKind::Information);
    return -1;
  }
  std::unique_ptr<TForm_QuickDial> form(NewForm<TForm_QuickDial>(nullptr));
  UsePlacementStore(form->FormPlacement, DialogStore, DialogStoreIsRegistry);
  form->List = list;
  form->Kind = DialogKind(kind);
  form->Images = Chest ? Chest->IMG_Categories : nullptr;
  form->RemoveMode = removeMode;
  if (form->ShowModal() != mrOk) return -1;
  const int index = form->ChosenNumber - 1;
  return index >= 0 && index < list->Count() ? index : -1;
}

void TAddressActions::ShowQuickList(TQuickKind kind) {
  const int index = PickQuickItem(kind, false);
  if (index < 0) return;
  const TQuickItem* item = ListOf(kind)->GetItem(index);
  if (!item->Entry) return;
  if (kind == TQuickKind::Dial)
    DialNumber(item->Entry->GetField(item->Field), item->Entry->GetDisplayName(FirstNameFirst));
  else
    LaunchURL(item->Entry, item->Field);
}

void TAddressActions::RemoveFromQuickList(TQuickKind kind) {
  const int index = PickQuickItem(kind, true);
  if (index < 0) return;
  RemoveQuickItem(*Book, *ListOf(kind), index);
  if (OnQuickListChanged) OnQuickListChanged(kind);
}

void TAddressActions::AddToQuickList(TQuickKind kind) {
  if (!Guarded()) return;
  TEntry* entry = SelectedEntry ? SelectedEntry() : nullptr;
  TQuickItemList* list = ListOf(kind);
  if (!entry || !list) return;
  if (list->Count() >= list->MaxCount) {
    Tell("Cannot add item to QuickList: Max count exceeded.", TMessageKind::Information);
    return;
  }
  const std::vector<int> offers = QuickListOffers(*entry, kind);
  if (offers.empty()) {
    Tell(QuickListFullText(*entry), TMessageKind::Information);
    return;
  }
  std::unique_ptr<TForm_QuickItemAdd> form(NewForm<TForm_QuickItemAdd>(nullptr));
  form->SetShowHint(Options.ShowTooltips);
  form->Entry = entry;
  form->Kind = DialogKind(kind);
  for (int field : offers) form->Combo_Action->Items()->Add(FieldNames[field]);
  if (form->ShowModal() != mrOk || !form->OKPressed) return;
  if (AddQuickItem(*Book, *list, entry, form->FieldIndex) && OnQuickListChanged) OnQuickListChanged(kind);
}

void TAddressActions::BuildQuickMenu(TMenuItem* menu, TQuickKind kind) {
  if (!menu) return;
  const TCursor previous = Screen->GetCursor();
  Screen->SetCursor(crHourGlass);
  while (menu->Count() > 2) {
    TMenuItem* item = menu->Items(menu->Count() - 1);
    menu->Delete(menu->Count() - 1);
    delete item;
  }
  const TQuickItemList* list = ListOf(kind);
  for (int i = 0; list && i < list->Count(); ++i) {
    const TQuickItem& quick = *list->GetItem(i);
    auto* item = new TMenuItem(menu->Owner());
    item->SetCaption(QuickMenuCaption(i, quick));
    item->Hint = QuickMenuHint(quick, kind);
    item->Tag = FieldToAction(quick.Field);
    item->OnClick = [this](TObject* sender) { QuickDialMenuClick(sender); };
    menu->Add(item);
  }
  Screen->SetCursor(previous);
}

void TAddressActions::QuickDialMenuClick(TObject* Sender) {
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  if (!item) return;
  const int number = QuickMenuNumber(item->GetCaption());
  if (number < 0) {
    Tell("Incorrect information from menu item.");
    return;
  }
  const int action = item->Tag;
  // The pager has no action of its own; it is dialled like the others.
  const TQuickKind kind = action >= 3 && action <= 5 ? TQuickKind::Email : TQuickKind::Dial;
  const TQuickItemList* list = ListOf(kind);
  const TQuickItem* quick = list && number < list->Count() ? list->GetItem(number) : nullptr;
  if (!quick || !quick->Entry) {
    Tell("Count not associate Quick Item with an address entry for " + item->GetCaption());
    return;
  }
  const std::string name = quick->Entry->GetDisplayName(FirstNameFirst);
  if (!ConfirmAction(action, kind == TQuickKind::Email ? quick->Entry->GetField(quick->Field) : name)) return;
  if (action > acLocalFile)
    DialNumber(quick->Entry->GetField(quick->Field), name);
  else
    PerformAction(quick->Entry, action, name);
}

}  // namespace dialora
