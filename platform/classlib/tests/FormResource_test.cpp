#include "classlib/FormResource.h"

#include <gtest/gtest.h>

#include "TestComponents.h"

namespace classlib_test {
namespace {

const char* const kForm = R"FORM(// The test form: nested components, a collection, sets,
// enumerations, references and event bindings.
TTestForm Form1 {
  Caption = "Test form"
  Width = 320
  Height = 200
  Color = clTestRed
  Font { Name = "Tahoma" Style = [fsBold, fsItalic] }
  OnClick = FormClick
  TTestControl Panel1 {
    Align = alTop
    Anchors = [akLeft, akRight]
    Ratio = 0.25
    Accel = "P"
    Interval = 0xFFFFFFFF
    Stored = "value"
    Font.Size = 10
    Lines = ("first" "second \"quoted\"" "")
    Columns = (
      { Caption = "Name" Width = 120 }
      { Caption = "Phone" }
    )
    Glyph = resource "PIN_ON"
    SavedAtRunTime = True
    Data = <0A0B 0C0D>
    OnMouseDown = PanelMouseDown
    TTestControl BLoad {
      Caption = "&Load" +
                "\r\nsecond line"
      Visible = False
      Buddy = Panel1
      OnClick = BLoadClick
    }
  }
  TTestTimer Timer1 {
    Interval = 250
    OnTimer = TimerTick
  }
}
)FORM";

class FormResourceTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestClasses(); }
};

TEST_F(FormResourceTest, ReadingCreatesWhatTheTextDescribes) {
  TTestForm form(nullptr);
  ReadComponentText(&form, kForm);

  EXPECT_EQ(form.GetName(), "Form1");
  EXPECT_EQ(form.GetCaption(), "Test form");
  EXPECT_EQ(form.Width, 320);
  EXPECT_EQ(form.Color, clTestRed);
  EXPECT_EQ(form.GetFont()->Name, "Tahoma");
  EXPECT_EQ(form.GetFont()->Style, (TTestFontStyles{fsBold, fsItalic}));

  // Components in resource order, owned by the form, placed in their parents,
  // and the form's fields point at them.
  ASSERT_EQ(form.ComponentCount(), 3);
  ASSERT_NE(form.Panel1, nullptr);
  ASSERT_NE(form.BLoad, nullptr);
  ASSERT_NE(form.Timer1, nullptr);
  EXPECT_EQ(form.Components(0), form.Panel1);
  EXPECT_EQ(form.Components(1), form.BLoad);
  EXPECT_EQ(form.Components(2), form.Timer1);
  EXPECT_EQ(form.Panel1->GetParent(), &form);
  EXPECT_EQ(form.BLoad->GetParent(), form.Panel1);
  EXPECT_EQ(form.BLoad->Owner(), &form);

  TTestControl* panel = form.Panel1;
  EXPECT_EQ(panel->Align, alTop);
  EXPECT_EQ(panel->Anchors, (TTestAnchors{akLeft, akRight}));
  EXPECT_DOUBLE_EQ(panel->Ratio, 0.25);
  EXPECT_EQ(panel->Accel, 'P');
  EXPECT_EQ(panel->Interval, 0xFFFFFFFFu);
  EXPECT_EQ(panel->Stored.ToString(), "value");
  EXPECT_EQ(panel->GetFont()->Size, 10);
  EXPECT_EQ(panel->GetFont()->Name, "MS Sans Serif");
  ASSERT_EQ(panel->GetLines()->Count(), 3);
  EXPECT_EQ(panel->GetLines()->Get(1), "second \"quoted\"");
  EXPECT_EQ(panel->GetLines()->Get(2), "");
  ASSERT_EQ(panel->Columns.Count(), 2);
  EXPECT_EQ(panel->Columns.ItemAs<TTestColumn>(0)->Caption, "Name");
  EXPECT_EQ(panel->Columns.ItemAs<TTestColumn>(0)->Width, 120);
  EXPECT_EQ(panel->Columns.ItemAs<TTestColumn>(1)->Width, 50);
  EXPECT_EQ(panel->Glyph.ResourceName(), "PIN_ON");
  EXPECT_TRUE(panel->SavedAtRunTime);
  EXPECT_EQ(panel->Data, (std::vector<std::uint8_t>{0x0A, 0x0B, 0x0C, 0x0D}));
  EXPECT_EQ(form.BLoad->GetCaption(), "&Load\r\nsecond line");
  EXPECT_FALSE(form.BLoad->Visible);
  EXPECT_EQ(form.BLoad->GetBuddy(), panel);
  EXPECT_EQ(form.Timer1->Interval, 250u);

  // Events run the form's methods with the component as sender.
  form.BLoad->OnClick(form.BLoad);
  form.OnClick(&form);
  panel->OnMouseDown(panel, 5, 6);
  form.Timer1->OnTimer(form.Timer1);
  EXPECT_EQ(form.Clicks, (std::vector<std::string>{"BLoadClick:BLoad", "FormClick:Form1", "PanelMouseDown:Panel1:5,6",
                                                   "TimerTick:Timer1"}));

  // Loaded ran once for each while still loading; nothing is loading now.
  EXPECT_EQ(form.LoadedCount, 1);
  EXPECT_TRUE(form.LoadingSeenByLoaded);
  EXPECT_EQ(panel->LoadedCount, 1);
  EXPECT_TRUE(form.BLoad->LoadingSeenByLoaded);
  for (TComponent* c : {static_cast<TComponent*>(&form), static_cast<TComponent*>(panel),
                        static_cast<TComponent*>(form.Timer1)})
    EXPECT_FALSE(c->ComponentState.Contains(csLoading) || c->ComponentState.Contains(csReading)) << c->GetName();
}

TEST_F(FormResourceTest, UpdateModeChangesPropertiesAndKeepsComponentsAndHandlers) {
  TTestForm form(nullptr);
  ReadComponentText(&form, kForm);
  TTestControl* panel = form.Panel1;
  TTestControl* button = form.BLoad;
  TTestColumn* column = panel->Columns.ItemAs<TTestColumn>(0);
  column->OnResize = [](TObject*) {};

  const char* translated = R"FORM(TTestForm Form1 {
  Caption = "Testformular"
  Width = 400
  OnClick = BLoadClick
  TTestControl Panel1 {
    Height = 40
    Lines = ("erste" "zweite")
    Columns = ({ Caption = "Name (de)" } { Caption = "Telefon" })
    NewProperty = 1
    TTestControl BLoad { Caption = "&Laden" Width = 90 OnClick = FormClick }
    TTestControl Extra { Caption = "not in the form" }
  }
}
)FORM";
  ReadComponentText(&form, translated, TReadMode::Update);

  EXPECT_EQ(form.GetCaption(), "Testformular");
  EXPECT_EQ(form.Width, 400);
  EXPECT_EQ(form.Height, 200);  // not in the text: unchanged
  EXPECT_EQ(form.GetName(), "Form1");
  EXPECT_EQ(panel->Height, 40);
  EXPECT_EQ(button->GetCaption(), "&Laden");
  EXPECT_EQ(button->Width, 90);
  ASSERT_EQ(panel->GetLines()->Count(), 2);
  EXPECT_EQ(panel->GetLines()->Get(0), "erste");
  // Same components, same collection items, nothing created.
  EXPECT_EQ(form.ComponentCount(), 3);
  EXPECT_EQ(form.Panel1, panel);
  EXPECT_EQ(form.BLoad, button);
  EXPECT_EQ(form.FindComponent("Extra"), nullptr);
  EXPECT_EQ(panel->Columns.ItemAs<TTestColumn>(0), column);
  EXPECT_EQ(column->Caption, "Name (de)");
  EXPECT_TRUE(column->OnResize);
  EXPECT_EQ(panel->Columns.ItemAs<TTestColumn>(1)->Caption, "Telefon");
  // The handlers stay as they were bound.
  form.Clicks.clear();
  button->OnClick(button);
  form.OnClick(&form);
  EXPECT_EQ(form.Clicks, (std::vector<std::string>{"BLoadClick:BLoad", "FormClick:Form1"}));
  EXPECT_EQ(form.LoadedCount, 2);
}

// A reader that takes the components the form already has as inherited and
// creates the others, as reading a derived form over its ancestor's does.
class TExistingAsInheritedReader : public TReader {
 public:
  using TReader::TReader;

 protected:
  void ReadPrefix(const TFormObject& Node, bool& Inherited) override {
    TReader::ReadPrefix(Node, Inherited);
    Inherited = Root()->FindComponent(Node.Name) != nullptr;
  }
};

TEST_F(FormResourceTest, ThePrefixStepDecidesWhichComponentsExistAndWhichAreCreated) {
  TTestForm form(nullptr);
  ReadComponentText(&form, kForm);
  TTestControl* button = form.BLoad;
  TExistingAsInheritedReader reader(&form, TReadMode::Create);
  reader.ReadRootComponent(ParseFormText(R"FORM(TTestForm Form1 {
  TTestControl Panel1 {
    TTestControl BLoad { Caption = "again" }
    TTestControl Extra { Caption = "new" OnClick = FormClick }
  }
}
)FORM"));
  EXPECT_EQ(form.BLoad, button);
  EXPECT_EQ(button->GetCaption(), "again");
  auto* extra = dynamic_cast<TTestControl*>(form.FindComponent("Extra"));
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(extra->GetCaption(), "new");
  form.Clicks.clear();
  extra->OnClick(extra);
  EXPECT_EQ(form.Clicks, std::vector<std::string>{"FormClick:Extra"});
}

TEST_F(FormResourceTest, WritingAndReadingBackGivesTheSameTree) {
  TTestForm form(nullptr);
  ReadComponentText(&form, kForm);
  std::string text = WriteComponentText(&form);

  TTestForm copy(nullptr);
  ReadComponentText(&copy, text);
  EXPECT_EQ(WriteComponentText(&copy), text);
  EXPECT_EQ(copy.BLoad->GetCaption(), "&Load\r\nsecond line");
  EXPECT_EQ(copy.BLoad->GetBuddy(), copy.Panel1);
  EXPECT_EQ(copy.Panel1->Data, form.Panel1->Data);
  EXPECT_EQ(copy.Panel1->Interval, 0xFFFFFFFFu);
  copy.BLoad->OnClick(copy.BLoad);
  EXPECT_EQ(copy.Clicks, std::vector<std::string>{"BLoadClick:BLoad"});

  // Defaults, read-only values and lambdas are left out; what differs is in.
  EXPECT_EQ(text.find("Version"), std::string::npos);
  EXPECT_EQ(text.find("Visible = True"), std::string::npos);
  EXPECT_NE(text.find("Visible = False"), std::string::npos);
  EXPECT_NE(text.find("Color = clTestRed"), std::string::npos);
  EXPECT_NE(text.find("Glyph = resource \"PIN_ON\""), std::string::npos);
  copy.Timer1->OnTimer = [](TObject*) {};
  EXPECT_EQ(WriteComponentText(&copy).find("OnTimer"), std::string::npos);
}

TEST_F(FormResourceTest, DefaultsSubrangesAndStoredTestsDecideWhatIsWritten) {
  TTestForm form(nullptr);
  std::string text = WriteComponentText(&form);
  EXPECT_EQ(text.find("Margin"), std::string::npos);
  EXPECT_EQ(text.find("NumGlyphs"), std::string::npos);
  EXPECT_EQ(text.find("Filter"), std::string::npos);
  form.Margin = 3;
  form.NumGlyphs = 2;
  form.Filter = "*.txt";
  text = WriteComponentText(&form);
  EXPECT_NE(text.find("Margin = 3"), std::string::npos);
  EXPECT_NE(text.find("NumGlyphs = 2"), std::string::npos);
  EXPECT_NE(text.find("Filter = \"*.txt\""), std::string::npos);
  EXPECT_THROW(SetPropValue(&form, "NumGlyphs", "6"), EPropertyConvertError);
  EXPECT_THROW(ReadComponentText(&form, "TTestForm F { NumGlyphs = 0 }"), EReadError);
  SetPropValue(&form, "Margin", "-1");
  EXPECT_EQ(WriteComponentText(&form).find("Margin"), std::string::npos);
}

TEST_F(FormResourceTest, ASecondFormOfTheSameClassGetsANumberedName) {
  TComponent owner(nullptr);
  auto* first = new TTestForm(&owner);
  auto* second = new TTestForm(&owner);
  ReadComponentText(first, kForm);
  ReadComponentText(second, kForm);
  EXPECT_EQ(first->GetName(), "Form1");
  EXPECT_EQ(second->GetName(), "Form1_1");
  EXPECT_EQ(second->BLoad->GetName(), "BLoad");
}

TEST_F(FormResourceTest, AComponentGoesThroughAStream) {
  TTestForm form(nullptr);
  ReadComponentText(&form, kForm);
  TMemoryStream stream;
  stream.WriteBuffer("head", 4);
  WriteComponentToStream(stream, &form);
  stream.SetPosition(4);
  TTestForm copy(nullptr);
  ReadComponentFromStream(stream, &copy);
  EXPECT_EQ(WriteComponentText(&copy), WriteComponentText(&form));
}

TEST_F(FormResourceTest, BadTextIsRefusedWithItsLineAndLeavesNothingLoading) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"", "line 1: a class name expected"},
      {"TTestForm Form1 {", "'}' expected"},
      {"TTestForm Form1 { Caption = \"open }", "unterminated text"},
      {"TTestForm Form1 {}\nTTestForm Form2 {}", "line 2: text after the end"},
      {"TTestForm Form1 { Width = 12abc }", "invalid number"},
      {"TTestForm Form1 { Data = <0A0> }", "odd number"},
      {"TTestForm Form1 { Caption = \"\\q\" }", "unknown escape"},
      {"TOtherForm Form1 {}", "describes a TOtherForm"},
      {"TTestForm Form1 {\n TNoSuch X {} }", "line 2: Class TNoSuch not found"},
      {"TTestForm Form1 { NoSuch = 1 }", "Property NoSuch does not exist"},
      {"TTestForm Form1 { Align = alMiddle }", "(Form1.Align): Invalid property value"},
      {"TTestForm Form1 { Anchors = [akNowhere] }", "unknown set member akNowhere"},
      {"TTestForm Form1 { Width = \"wide\" }", "Invalid property value"},
      {"TTestForm Form1 { Small = 70000 }", "value out of range"},
      {"TTestForm Form1 { OnClick = NoSuchMethod }", "no method NoSuchMethod"},
      {"TTestForm Form1 { OnClick = PanelMouseDown }", "does not fit event OnClick"},
      {"TTestForm Form1 { Buddy = Nobody }", "no component named Nobody"},
      {"TTestForm Form1 { Version = \"2\" }", "read-only"},
      {"TTestForm Form1 { TTestControl A {} TTestControl a {} }", "A component named a already exists"},
      {"TTestForm Form1 { TTestControl 9x {} }", "'=', '{' or a component name expected"},
      {"TTestForm Form1 { TTestControl BLoad { TTestControl Timer1 {} } }", "does not hold a TTestControl"},
  };
  for (const Case& c : cases) {
    TTestForm form(nullptr);
    form.SetCaption("before");
    try {
      ReadComponentText(&form, c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const Exception& e) {
      EXPECT_NE(e.Message.find(c.message), std::string::npos) << c.text << "\n -> " << e.Message;
    }
    EXPECT_FALSE(form.ComponentState.Contains(csLoading)) << c.text;
    for (int i = 0; i < form.ComponentCount(); ++i)
      EXPECT_FALSE(form.Components(i)->ComponentState.Contains(csLoading)) << c.text;
  }
  // Text that does not parse changes nothing at all.
  TTestForm form(nullptr);
  form.SetCaption("before");
  EXPECT_THROW(ReadComponentText(&form, "TTestForm Form1 { Caption = \"after\" Width = }"), EParserError);
  EXPECT_EQ(form.GetCaption(), "before");
  EXPECT_EQ(form.GetName(), "");
}

TEST_F(FormResourceTest, ACollectionReadTwiceDropsReferencesOfItsOldItems) {
  TTestForm form(nullptr);
  ReadComponentText(&form,
                    "TTestForm F { Columns = ({ Link = Timer1 } { Link = F }) Columns = ({ Link = Timer1 })\n"
                    "TTestTimer Timer1 {} }");
  ASSERT_EQ(form.Columns.Count(), 1);
  EXPECT_EQ(form.Columns.ItemAs<TTestColumn>(0)->Link, form.Timer1);
}

TEST_F(FormResourceTest, NestingDepthIsBounded) {
  std::string deep = "TTestForm F { Font = ";
  for (int i = 0; i < 200; ++i) deep += "(";
  EXPECT_THROW(ParseFormText(deep), EParserError);
}

TEST_F(FormResourceTest, TheFormatterWritesWhatTheParserReads) {
  TFormObject tree = ParseFormText(kForm);
  std::string once = FormatFormText(tree);
  EXPECT_EQ(FormatFormText(ParseFormText(once)), once);
  EXPECT_EQ(tree.Children.size(), 2u);
  EXPECT_EQ(tree.Children[0].Children[0].Name, "BLoad");
  TFormObject unnamed;
  unnamed.ClassName = "TTestTimer";
  EXPECT_EQ(FormatFormText(unnamed), "TTestTimer \"\" {\n}\n");
  EXPECT_EQ(ParseFormText("TTestTimer \"\" {}").Name, "");
}

}  // namespace
}  // namespace classlib_test
