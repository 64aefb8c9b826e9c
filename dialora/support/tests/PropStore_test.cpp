// Stored properties and values of a form storage: each kind's text in the
// settings file and back, string lists and collections in sections of their
// own, references, entries of renamed and freed components, encoded values.
#include <gtest/gtest.h>

#include <memory>

#include <classlib/Graphics.h>
#include <classlib/IniFiles.h>
#include <classlib/SysUtils.h>

#include "Placement.h"
#include "PropStore.h"
#include "StrUtils.h"

namespace dialora {
namespace {

using namespace classlib;

class TProbe : public TComponent {
  CLASSLIB_CLASS(TProbe, TComponent)

 public:
  explicit TProbe(TComponent* owner) : TComponent(owner) {}
  double Ratio = 0;
  char Letter = 'a';
  TFontStyles Styles;
  bool Flag = false;
  int Count = 3;
  std::string Caption;
  TStringList* GetLines() const { return lines_.get(); }
  void SetLines(TStringList* value) { lines_->Assign(value); }
  TStoredValues* GetItems() const { return items_.get(); }
  void SetItems(TStoredValues* value) { items_->Assign(value); }
  TComponent* Buddy = nullptr;

 private:
  std::unique_ptr<TStringList> lines_ = std::make_unique<TStringList>();
  std::unique_ptr<TStoredValues> items_ = std::make_unique<TStoredValues>();
};

CLASSLIB_DESCRIBE(TProbe, c) {
  c.Property("Ratio", &TProbe::Ratio);
  c.Property("Letter", &TProbe::Letter);
  c.Property("Styles", &TProbe::Styles);
  c.Property("Flag", &TProbe::Flag);
  c.Property("Count", &TProbe::Count);
  c.Property("Caption", &TProbe::Caption);
  c.Property("Lines", &TProbe::GetLines, &TProbe::SetLines);
  c.Property("Items", &TProbe::GetItems, &TProbe::SetItems);
  c.Property("Buddy", &TProbe::Buddy);
}

class PropStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file = ExpandFileName("propstore_" + IntToStr(int(GetCurrentProcessId())) + "_" +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".ini");
    form.reset(NewForm<TForm>(Application));
    probe = new TProbe(form.get());
    probe->SetName("Probe");
    other = new TProbe(form.get());
    other->SetName("Other");
    storage = new TFormStorage(form.get());
    storage->SetIniFileName(file);
    storage->SetIniSection("Main");
    TStringList props;
    props.SetText(
        "Probe.Ratio\r\nProbe.Letter\r\nProbe.Styles\r\nProbe.Flag\r\nProbe.Count\r\nProbe.Caption\r\n"
        "Probe.Lines\r\nProbe.Items\r\nProbe.Buddy\r\nProbe.NoSuchProp\r\nNobody.Width\r\nnot an entry\r\n");
    storage->SetStoredProps(&props);
    storage->Loaded();
    storage->RestoreFormPlacement();  // nothing stored yet: a later save may write
  }
  void TearDown() override {
    form.reset();
    DeleteFile(file);
  }
  std::string Stored(const std::string& section, const std::string& name) {
    TIniFile ini(file);
    return ini.ReadString(section, name, "<none>");
  }

  std::string file;
  std::unique_ptr<TForm> form;
  TProbe* probe = nullptr;
  TProbe* other = nullptr;
  TFormStorage* storage = nullptr;
};

TEST_F(PropStoreTest, EachKindIsStoredAsTextAndComesBack) {
  // Entries without a point or a component go; an unknown property stays
  // and is passed over.
  EXPECT_EQ(storage->GetStoredProps()->Count(), 10);
  probe->Ratio = 1.25;
  probe->Letter = 'Q';
  probe->Styles = {fsBold, fsUnderline};
  probe->Flag = true;
  probe->Count = -7;
  probe->Caption = "  padded  ";
  probe->GetLines()->SetText("one\r\ntwo\r\n");
  probe->GetItems()->AddValue("first")->Value = Variant("1");
  probe->GetItems()->AddValue("second");
  probe->Buddy = other;
  storage->SaveFormPlacement();

  EXPECT_EQ(Stored("Main", "Probe_Ratio"), "1.25");
  EXPECT_EQ(Stored("Main", "Probe_Letter"), "Q");
  EXPECT_EQ(Stored("Main", "Probe_Styles"), "[fsBold,fsUnderline]");
  EXPECT_EQ(Stored("Main", "Probe_Flag"), "True");
  EXPECT_EQ(Stored("Main", "Probe_Count"), "-7");
  EXPECT_EQ(Stored("Main", "Probe_Caption"), "padded");  // surrounding blanks go
  EXPECT_EQ(Stored("Main.Probe_Lines", "Count"), "2");
  EXPECT_EQ(Stored("Main.Probe_Lines", "Item1"), "two");
  EXPECT_EQ(Stored("Main", "Probe_Items.Count"), "2");
  EXPECT_EQ(Stored("Main.Probe_Items", "Item0_Name"), "first");
  EXPECT_EQ(Stored("Main.Probe_Items", "Item0_Value"), "1");
  EXPECT_EQ(Stored("Main", "Probe_Buddy"), "Other");
  EXPECT_EQ(Stored("Main", "Probe_NoSuchProp"), "<none>");

  probe->Ratio = 9;
  probe->Letter = 'z';
  probe->Styles = {fsItalic, fsStrikeOut};  // replaced by exactly the stored members
  probe->Flag = false;
  probe->Count = 0;
  probe->Caption = "changed";
  probe->GetLines()->Clear();
  probe->GetItems()->Clear();
  probe->Buddy = nullptr;
  storage->RestoreFormPlacement();
  EXPECT_DOUBLE_EQ(probe->Ratio, 1.25);
  EXPECT_EQ(probe->Letter, 'Q');
  EXPECT_EQ(probe->Styles, (TFontStyles{fsBold, fsUnderline}));
  EXPECT_TRUE(probe->Flag);
  EXPECT_EQ(probe->Count, -7);
  EXPECT_EQ(probe->Caption, "padded");
  EXPECT_EQ(probe->GetLines()->GetText(), "one\r\ntwo\r\n");
  ASSERT_EQ(probe->GetItems()->Count(), 2);
  EXPECT_EQ(probe->GetItems()->Value(0)->GetName(), "first");
  EXPECT_EQ(VarToStr(probe->GetItems()->Value(0)->Value), "1");
  EXPECT_EQ(probe->Buddy, other);
}

TEST_F(PropStoreTest, BadTextsLeaveTheirPropertiesAndEmptyListsKeepTheirLines) {
  storage->SaveFormPlacement();  // Lines empty: no Count written
  {
    TIniFile ini(file);
    ini.WriteString("Main", "Probe_Ratio", "not a number");
    ini.WriteString("Main", "Probe_Buddy", "NoSuchForm.Other");
    ini.WriteString("Main", "Probe_Styles", "[fsBold,fsNoSuchStyle]");
    ini.UpdateFile();
  }
  probe->Ratio = 2.5;
  probe->GetLines()->SetText("kept\r\n");
  probe->Buddy = other;
  storage->RestoreFormPlacement();
  EXPECT_DOUBLE_EQ(probe->Ratio, 2.5);
  EXPECT_EQ(probe->GetLines()->GetText(), "kept\r\n");
  EXPECT_EQ(probe->Buddy, other);  // an owner that cannot be found changes nothing
  EXPECT_EQ(probe->Styles, (TFontStyles{fsBold}));  // unknown names are passed over
}

TEST_F(PropStoreTest, RenamedAndFreedComponents) {
  probe->SetName("Renamed");
  SyncStoredList(form.get(), *storage->GetStoredProps(), false);
  EXPECT_EQ(storage->GetStoredProps()->Strings(0), "Renamed.Ratio");
  delete probe;
  probe = nullptr;
  EXPECT_EQ(storage->GetStoredProps()->Count(), 0);
}

TEST_F(PropStoreTest, StoredValuesWithAKeyAreHex) {
  TStoredValue* secret = storage->GetStoredValues()->AddValue("Secret");
  secret->KeyString = "k";
  secret->Value = Variant("ab");
  TStoredValue* plain = storage->GetStoredValues()->AddValue("Plain");
  plain->Value = Variant("'quoted'");
  plain->OnSave = [](TObject*, Variant& v) { v = Variant(VarToStr(v) + "!"); };
  EXPECT_THROW(storage->GetStoredValues()->AddValue("SECRET"), EStringListError);
  EXPECT_THROW(plain->SetName("secret"), EStringListError);
  EXPECT_EQ(plain->GetName(), "Plain");
  storage->SaveFormPlacement();
  EXPECT_EQ(Stored("Main", "Secret"), EncodeXorHex("k", "ab"));
  EXPECT_EQ(Stored("Main", "Secret"), "0a09");
  EXPECT_EQ(Stored("Main", "Plain"), "'quoted'!");

  secret->Value = Variant("zz");
  storage->RestoreFormPlacement();
  EXPECT_EQ(VarToStr(secret->Value), "ab");
}

}  // namespace
}  // namespace dialora
