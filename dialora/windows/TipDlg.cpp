#include "TipDlg.h"

#include <classlib/SysUtils.h>
#include <classlib/TypInfo.h>

namespace dialora {

using namespace classlib;

// ---- TTipForm

void TTipForm::FormCreate(TObject*) {
  Image_Hint->Picture()->Icon()->SetHandle(LoadIconA(nullptr, IDI_INFORMATION));
}

void TTipForm::FormKeyDown(TObject*, WORD& Key, TShiftState Shift) {
  if (Key == VK_ESCAPE && Shift.Empty()) {
    Key = 0;
    ModalResult = mrCancel;
  }
}

void TTipForm::ShowCurrent() {
  TipLbl->SetCaption(Tips.Strings(Current));
  SetCaption(Format("%s - %d of %d", {CaptionText, Current + 1, Tips.Count()}));
}

void TTipForm::NextTip() {
  const int count = Tips.Count();
  if (count == 0) return;
  if (RandomTips) {
    int next = Random(count - 1);
    if (next == Current && count >= 2) ++next;
    Current = next;
  } else {
    Current = Current + 1 < count ? Current + 1 : 0;
  }
  ShowCurrent();
}

void TTipForm::PrevTip() {
  const int count = Tips.Count();
  if (count == 0) return;
  Current = Current > 0 ? Current - 1 : count - 1;
  ShowCurrent();
}

void TTipForm::Button_NextClick(TObject*) { NextTip(); }

void TTipForm::Button_PrevClick(TObject*) { PrevTip(); }

// ---- TTipDlg

TTipDlg::TTipDlg(TComponent* AOwner)
    : TComponent(AOwner),
      FTips(std::make_unique<TStringList>()),
      FTipTitleFont(std::make_unique<TFont>()),
      FTipFont(std::make_unique<TFont>()) {}

bool TTipDlg::LoadTips() {
  FTips->Clear();
  try {
    if (!TipFile.empty()) FTips->LoadFromFile(TipFile);
  } catch (const Exception&) {
    FTips->Clear();
  }
  return FTips->Count() > 0;
}

bool TTipDlg::Execute() {
  std::unique_ptr<TTipForm> form;
  try {
    form.reset(NewForm<TTipForm>(nullptr));
    form->TipPanel->SetColor(PanelColor);
    form->CaptionText = DlgCaption.empty() ? sTipOfTheDay : DlgCaption;
    form->SetCaption(form->CaptionText);
    LoadTips();
    form->TipTitleLbl->SetCaption(TipTitle.empty() ? sDidYouKnow : TipTitle);
    form->ShowChk->SetChecked(ShowAtStartup);
    form->TipLbl->Font()->Assign(FTipFont.get());
    form->TipTitleLbl->Font()->Assign(FTipTitleFont.get());
    form->Tips.Assign(FTips.get());
    form->RandomTips = RandomTips;
    form->Button_Prev->SetVisible(!RandomTips);
    if (FTips->Count() > 0) {
      if (RandomTips) {
        Randomize();
        SelectedTip = Random(FTips->Count() - 1);
      }
      // A stored tip from a longer file than today's starts over.
      if (SelectedTip < -1 || SelectedTip >= FTips->Count()) SelectedTip = -1;
      form->Current = SelectedTip;
      form->NextTip();
    } else {
      form->TipLbl->SetCaption(sTipsNotFound);
      form->Button_Next->SetEnabled(false);
      form->Button_Prev->SetEnabled(false);
    }
    TCustomForm* main = Application ? Application->MainForm() : nullptr;
    if (Position == posFormCenter && main && main != form.get()) {
      form->SetPosition(poDesigned);
      form->SetTop(main->GetTop() + main->GetHeight() / 2 - form->GetHeight() / 2);
      form->SetLeft(main->GetLeft() + main->GetWidth() / 2 - form->GetWidth() / 2);
    } else {
      form->SetPosition(poScreenCenter);
    }
    form->ShowModal();
    ShowAtStartup = form->ShowChk->GetChecked();
    SelectedTip = form->Current;
  } catch (const Exception&) {
    // The tip is a courtesy: no failure of it stands between the user and
    // the program.
  }
  return ShowAtStartup;
}

CLASSLIB_DESCRIBE(TTipForm, c) {
  c.Field("TipPanel", &TTipForm::TipPanel);
  c.Field("Image_Hint", &TTipForm::Image_Hint);
  c.Field("TipTitleLbl", &TTipForm::TipTitleLbl);
  c.Field("TipLbl", &TTipForm::TipLbl);
  c.Field("ShowChk", &TTipForm::ShowChk);
  c.Field("Button_OK", &TTipForm::Button_OK);
  c.Field("Button_Next", &TTipForm::Button_Next);
  c.Field("Button_Prev", &TTipForm::Button_Prev);
  c.Method("FormCreate", &TTipForm::FormCreate);
  c.Method("FormKeyDown", &TTipForm::FormKeyDown);
  c.Method("Button_NextClick", &TTipForm::Button_NextClick);
  c.Method("Button_PrevClick", &TTipForm::Button_PrevClick);
}

CLASSLIB_DESCRIBE(TTipDlg, c) {
  c.Property("DlgCaption", &TTipDlg::DlgCaption);
  c.Property("TipTitle", &TTipDlg::TipTitle);
  c.Property("Tips", &TTipDlg::GetTips, &TTipDlg::SetTips);
  c.Property("TipTitleFont", &TTipDlg::GetTipTitleFont, &TTipDlg::SetTipTitleFont);
  c.Property("TipFont", &TTipDlg::GetTipFont, &TTipDlg::SetTipFont);
  c.Property("TipFile", &TTipDlg::TipFile);
  c.Property("PanelColor", &TTipDlg::PanelColor).Default(clInfoBk);
  c.Property("RandomTips", &TTipDlg::RandomTips).Default(false);
  c.Property("ShowAtStartup", &TTipDlg::ShowAtStartup).Default(true);
  c.Property("Position", &TTipDlg::Position).Default(posScreenCenter);
  c.Property("SelectedTip", &TTipDlg::SelectedTip).Default(-1);
  c.Property("Handle", &TTipDlg::Handle).Default(0);
}

namespace {
struct TTipRegistration {
  TTipRegistration() { RegisterClasses({&TTipForm::StaticClass(), &TTipDlg::StaticClass()}); }
} registration;
}  // namespace

}  // namespace dialora
