#include "ab_EntryDef.h"

#include <gtest/gtest.h>

#include <classlib/SysUtils.h>

namespace dialora {
namespace {

TFieldSet SetOf(std::initializer_list<int> fields) {
  TFieldSet set;
  for (int f : fields) set.Include(f);
  return set;
}

TEST(FieldTables, CodesAndNamesLookUpExactly) {
  EXPECT_EQ(FieldNameOfCode("NF"), "First name");
  EXPECT_EQ(FieldNameOfCode("nf"), "?");
  EXPECT_EQ(FieldIndexOfCode("AF"), 39);
  EXPECT_EQ(FieldIndexOfName("Custom1"), 31);
  EXPECT_EQ(FieldNames[fiMemo], "Memo");
  EXPECT_EQ(FieldNames[fiOfficeZip], "Office Zip code");
  try {
    FieldIndexOfCode("ZZ");
    FAIL() << "no exception";
  } catch (const classlib::Exception& e) {
    EXPECT_EQ(e.Message, "Invalid field ID: ZZ");
  }
  EXPECT_THROW(FieldIndexOfName("first name"), classlib::Exception);
}

TEST(FieldTables, DefaultOrderHidesTheMemo) {
  ASSERT_EQ(DefaultFieldOrder.size(), 80u);
  EXPECT_EQ(DefaultFieldOrder.substr(0, 6), "NFNLNM");
  EXPECT_EQ(DefaultFieldOrder.substr(60, 4), "meC0");
  EXPECT_EQ(DefaultFieldOrder.substr(76), "ANAF");
}

TEST(FieldTables, StripFieldAcceleratorsRemovesOnlyTheFirst) {
  TFieldNameTable names = FieldCaptions;
  names[0] = "&Fir&st";
  StripFieldAccelerators(names);
  EXPECT_EQ(names[0], "Fir&st");
  EXPECT_EQ(names[fiOfficeFax], "Office fax");
}

TEST(FieldSets, FromText) {
  struct Case {
    const char* text;
    TFieldSet expected;
  } cases[] = {
      {"HPOPme", SetOf({fiHomePhone, fiOfficePhone})},
      {"HPO", {}},
      {"", {}},
      {"nfNL12", SetOf({fiLastName})},
      {"AFNF", SetOf({fiFile, fiFirstName})},
  };
  for (const auto& c : cases) EXPECT_EQ(StrToFieldSet(c.text), c.expected) << c.text;
  EXPECT_THROW(StrToFieldSet("HPXX"), classlib::Exception);
}

TEST(FieldSets, ToText) {
  const std::string all = FieldSetToStr(SetOf({0, 1}), true);
  ASSERT_EQ(all.size(), 80u);
  EXPECT_EQ(all.substr(0, 8), "NFNLnmni");
  EXPECT_EQ(all.substr(76), "anaf");
  EXPECT_EQ(FieldSetToStr(SetOf({0, 1}), false), "NFNL");
  EXPECT_EQ(FieldSetToStr({}, false), "");
  EXPECT_EQ(StrToFieldSet(FieldSetToStr(SetOf({5, 20, 39}), true)), SetOf({5, 20, 39}));
}

TEST(FieldSets, FiveBytesBitPerField) {
  static_assert(sizeof(TFieldSet) == 5);
  const TFieldSet set = SetOf({0, 9, 39});
  EXPECT_EQ(set.Bits[0], 0x01);
  EXPECT_EQ(set.Bits[1], 0x02);
  EXPECT_EQ(set.Bits[4], 0x80);
}

TEST(FieldActions, MapFieldsToActions) {
  const std::pair<int, int> cases[] = {{fiHomePhone, 0}, {fiOfficePhone, 1}, {fiMobile, 2},
                                       {fiHomeEmail, 3}, {fiOfficeEmail, 4}, {fiURL, 5},
                                       {fiFile, 6},      {fiICQ, 8},         {fiFirstName, 8}};
  for (auto [field, action] : cases) EXPECT_EQ(FieldToAction(field), action) << field;
  EXPECT_STREQ(FieldActionNames[7], "Other");
}

TEST(FieldTables, LabelTablesStartAsFactory) {
  EXPECT_EQ(LocTabs.Section, "TabNames");
  EXPECT_EQ(LocTabs.Custom, "Custom");
  EXPECT_EQ(LocLabels.Section, "OtherLocalized");
  EXPECT_EQ(LocLabels.AddressLocked, "&Address is LOCKED");
  EXPECT_STREQ(ExtraFieldCodes[7], "XO");
}

}  // namespace
}  // namespace dialora
