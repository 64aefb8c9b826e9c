#include "ab_about.h"

#include <classlib/Clipbrd.h>
#include <classlib/TypInfo.h>

#include "ab_ShellOpen.h"

namespace dialora {

using namespace classlib;

const char* const MakerHomePage = "http://www.dialora.example/";
const char* const MakerEmail = "dialora@dialora.example";
const char* const MakerPictureLink = "http://www.dialora.example/about/";

namespace {
constexpr TColor PanelGrey = static_cast<TColor>(0xD0D0D0);
}  // namespace

TAboutBox::TAboutBox(TComponent* AOwner) : TOKDialog(AOwner) {
  // The close button's class must be known before the form is read.
  RegisterSpeedCtrlsClasses();
}

void TAboutBox::FormCreate(TObject*) {
  SetCaption("About Dialora");
  Label_Name->SetCaption("Dialora version 1.2");
  Label_Desc->SetCaption("Address book for Windows 95/98/NT");
  PanelMain->SetColor(PanelGrey);
  for (TLabel* label : {Label_Name, Label_Desc}) {
    label->SetColor(PanelGrey);
    label->Font()->SetColor(clNavy);
  }
  for (TControl* link : std::initializer_list<TControl*>{Label_URL, Label_MAILTO, Image1}) link->SetCursor(crHandPoint);
  // The program's own icon as the picture (the system's when it has none).
  HICON icon = Application->Icon() && Application->Icon()->Handle() ? Application->Icon()->Handle()
                                                                    : LoadIconA(nullptr, IDI_INFORMATION);
  Image1->Picture()->Icon()->SetHandle(CopyIcon(icon));
  Label_URL->SetCaption(MakerHomePage);
  Label_URL->SetHint("Double-click to visit home page; Right-click to copy");
  Label_MAILTO->SetCaption(MakerEmail);
  Label_MAILTO->SetHint("Double-click to send email; Right-click to copy.\r\nNo HTML-formatted email PLEASE!");
}

void TAboutBox::LinkMouseDown(TObject* Sender, TMouseButton, TShiftState, int, int) {
  if (auto* label = dynamic_cast<TLabel*>(Sender)) label->Font()->SetColor(clBlue);
}

void TAboutBox::LinkMouseUp(TObject* Sender, TMouseButton, TShiftState, int, int) {
  if (auto* label = dynamic_cast<TLabel*>(Sender)) label->Font()->SetColor(clPurple);
}

void TAboutBox::OpenLink(TLabel* label, const std::string& target) {
  const TCursor previous = Screen->GetCursor();
  Screen->SetCursor(crHourGlass);
  if (label) label->Font()->SetColor(clBlue);
  try {
    ShellOpen(target);
  } catch (...) {
    if (label) label->Font()->SetColor(clPurple);
    Screen->SetCursor(previous);
    throw;
  }
  if (label) label->Font()->SetColor(clPurple);
  Screen->SetCursor(previous);
}

void TAboutBox::Label_URLDblClick(TObject*) { OpenLink(Label_URL, Label_URL->GetCaption()); }
void TAboutBox::Label_MAILTODblClick(TObject*) { OpenLink(Label_MAILTO, "mailto:" + Label_MAILTO->GetCaption()); }
void TAboutBox::Image1DblClick(TObject*) { OpenLink(nullptr, MakerPictureLink); }

void TAboutBox::MenuCopyEmailClick(TObject*) { Clipboard()->SetAsText(Label_MAILTO->GetCaption()); }
void TAboutBox::MenuCopyURLClick(TObject*) { Clipboard()->SetAsText(Label_URL->GetCaption()); }

void TAboutBox::SpeedButton1Click(TObject*) { ModalResult = mrOk; }

CLASSLIB_DESCRIBE(TAboutBox, c) {
  c.Field("PanelMain", &TAboutBox::PanelMain);
  c.Field("Label_Name", &TAboutBox::Label_Name);
  c.Field("Label_Desc", &TAboutBox::Label_Desc);
  c.Field("Label_EmailCaption", &TAboutBox::Label_EmailCaption);
  c.Field("Label_URLCaption", &TAboutBox::Label_URLCaption);
  c.Field("Label_MAILTO", &TAboutBox::Label_MAILTO);
  c.Field("Label_URL", &TAboutBox::Label_URL);
  c.Field("Image1", &TAboutBox::Image1);
  c.Field("SpeedButton1", &TAboutBox::SpeedButton1);
  c.Field("NetMenu", &TAboutBox::NetMenu);
  c.Field("MenuCopyEmail", &TAboutBox::MenuCopyEmail);
  c.Field("MenuCopyURL", &TAboutBox::MenuCopyURL);
  c.Field("MenuCancel", &TAboutBox::MenuCancel);
  c.Method("FormCreate", &TAboutBox::FormCreate);
  c.Method("LinkMouseDown", &TAboutBox::LinkMouseDown);
  c.Method("LinkMouseUp", &TAboutBox::LinkMouseUp);
  c.Method("Label_URLDblClick", &TAboutBox::Label_URLDblClick);
  c.Method("Label_MAILTODblClick", &TAboutBox::Label_MAILTODblClick);
  c.Method("Image1DblClick", &TAboutBox::Image1DblClick);
  c.Method("MenuCopyEmailClick", &TAboutBox::MenuCopyEmailClick);
  c.Method("MenuCopyURLClick", &TAboutBox::MenuCopyURLClick);
  c.Method("SpeedButton1Click", &TAboutBox::SpeedButton1Click);
}

namespace {
struct TAboutRegistration {
  TAboutRegistration() { RegisterClass(TAboutBox::StaticClass()); }
} registration;
}  // namespace

}  // namespace dialora
