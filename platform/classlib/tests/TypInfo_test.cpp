#include "classlib/TypInfo.h"

#include <gtest/gtest.h>

#include "TestComponents.h"

namespace classlib_test {
namespace {

class TUndescribed : public TTestTimer {
 public:
  using TTestTimer::TTestTimer;
};

TEST(ClassInfo, NamesParentsAndTypeTests) {
  TTestForm form(nullptr);
  TUndescribed plain(nullptr);
  EXPECT_EQ(form.ClassName(), "TTestForm");
  EXPECT_EQ(form.ClassParent(), &TTestControl::StaticClass());
  EXPECT_TRUE(form.InheritsFrom(TComponent::StaticClass()));
  EXPECT_TRUE(form.InheritsFrom(TPersistent::StaticClass()));
  EXPECT_FALSE(form.InheritsFrom(TTestTimer::StaticClass()));
  // A class that does not describe itself still has its own name, and the
  // exact-class test tells it from its described parent.
  EXPECT_EQ(plain.ClassName(), "TUndescribed");
  EXPECT_TRUE(IsExactly<TUndescribed>(&plain));
  EXPECT_FALSE(IsExactly<TTestTimer>(&plain));
  EXPECT_TRUE(IsExactly<TTestForm>(&form));
  EXPECT_FALSE(IsExactly<TTestControl>(&form));
}

TEST(ClassInfo, RegistryFindsClassesWithoutRegardToCase) {
  RegisterTestClasses();
  EXPECT_EQ(GetClass("ttestcontrol"), &TTestControl::StaticClass());
  EXPECT_EQ(GetClass("TNoSuchClass"), nullptr);
  EXPECT_THROW(FindClass("TNoSuchClass"), EClassNotFound);
  try {
    FindClass("TNoSuchClass");
  } catch (const EClassNotFound& e) {
    EXPECT_EQ(e.Message, "Class TNoSuchClass not found");
  }
  // Factories make the right class with its owner.
  TTestForm owner(nullptr);
  TComponent* made = FindClass("TTestTimer").NewComponent(&owner);
  EXPECT_TRUE(IsExactly<TTestTimer>(made));
  EXPECT_EQ(made->Owner(), &owner);
  EXPECT_EQ(TTestColumn::StaticClass().NewComponent, nullptr);
  EXPECT_NE(TTestColumn::StaticClass().NewItem, nullptr);
}

TEST(PropInfo, PublishedPropertiesWithKindsTypesAndInheritance) {
  struct Case {
    const char* name;
    TTypeKind kind;
    const char* type;
  };
  const Case cases[] = {
      {"Name", tkLString, "string"},       {"Tag", tkInteger, "Integer"},   {"caption", tkLString, "string"},
      {"Align", tkEnumeration, "TTestAlign"}, {"Anchors", tkSet, "set of TTestAnchorKind"},
      {"Visible", tkEnumeration, "Boolean"}, {"Color", tkInteger, "TTestColor"}, {"Ratio", tkFloat, "Double"},
      {"Accel", tkChar, "Char"},           {"Interval", tkInteger, "Cardinal"}, {"Small", tkInteger, "Word"},
      {"Stored", tkVariant, "Variant"},    {"Font", tkClass, ""},           {"OnClick", tkMethod, "method"},
  };
  TTestForm form(nullptr);
  for (const Case& c : cases) {
    const TPropInfo* p = GetPropInfo(&form, c.name);
    ASSERT_NE(p, nullptr) << c.name;
    EXPECT_EQ(p->Kind(), c.kind) << c.name;
    EXPECT_EQ(p->PropType->Name, c.type) << c.name;
  }
  EXPECT_EQ(GetPropInfo(&form, "Font")->PropClass(), &TTestFont::StaticClass());
  EXPECT_EQ(GetPropInfo(&form, "Buddy")->PropClass(), &TTestControl::StaticClass());
  // Ancestors' properties come first, in declaration order.
  const auto& list = TTestForm::StaticClass().PropList();
  ASSERT_GE(list.size(), 3u);
  EXPECT_EQ(list[0]->Name, "Name");
  EXPECT_EQ(list[1]->Name, "Tag");
  EXPECT_EQ(list[2]->Name, "Caption");
  EXPECT_FALSE(IsPublishedProp(&form, "Parent"));
  EXPECT_FALSE(GetPropInfo(&form, "Version")->IsWritable());
  EXPECT_FALSE(GetPropInfo(&form, "Name")->IsStored(&form));
}

TEST(PropValue, TextFormsReadBackByKind) {
  struct Case {
    const char* prop;
    const char* text;
    const char* readBack;
  };
  const Case cases[] = {
      {"Left", "-12", "-12"},
      {"Left", "0x10", "16"},
      {"Align", "altop", "alTop"},
      {"Visible", "False", "False"},
      {"Visible", "TRUE", "True"},
      {"Anchors", "[akRight, akBottom]", "[akRight,akBottom]"},
      {"Anchors", "akLeft akTop", "[akLeft,akTop]"},
      {"Anchors", "[]", "[]"},
      {"Ratio", "2.5", "2.5"},
      {"Ratio", "1e-3", "0.001"},
      {"Accel", "x", "x"},
      {"Caption", "  spaced  ", "  spaced  "},
      {"Color", "clTestRed", "clTestRed"},
      {"Color", "255", "clTestRed"},
      {"Color", "66", "66"},
      {"Interval", "4294967295", "4294967295"},
      {"Interval", "0xFFFFFFFF", "4294967295"},
      {"Small", "65535", "65535"},
      {"Stored", "kept", "kept"},
  };
  for (const Case& c : cases) {
    TTestControl control(nullptr);
    SetPropValue(&control, c.prop, c.text);
    EXPECT_EQ(GetPropValue(&control, c.prop), c.readBack) << c.prop << " = " << c.text;
  }
  TTestControl control(nullptr);
  SetPropValue(&control, "Align", "alClient");
  EXPECT_EQ(control.Align, alClient);
  SetPropValue(&control, "Anchors", "[akRight]");
  EXPECT_EQ(control.Anchors, TTestAnchors{akRight});
  EXPECT_EQ(GetOrdProp(&control, "Anchors"), 1 << akRight);
  SetOrdProp(&control, "Visible", 0);
  EXPECT_FALSE(control.Visible);
  SetStrProp(&control, "Caption", "Go");
  EXPECT_EQ(control.GetCaption(), "Go");
  EXPECT_EQ(GetEnumProp(&control, "Align"), "alClient");
  SetEnumProp(&control, "Align", "ALLEFT");
  EXPECT_EQ(control.Align, alLeft);
}

TEST(PropValue, BadTextAndWrongKindsRaise) {
  TTestControl control(nullptr);
  control.Width = 7;
  EXPECT_THROW(SetPropValue(&control, "NoSuch", "1"), EPropertyError);
  EXPECT_THROW(SetPropValue(&control, "Width", "seven"), EPropertyConvertError);
  EXPECT_THROW(SetPropValue(&control, "Width", "99999999999"), EPropertyConvertError);
  EXPECT_THROW(SetPropValue(&control, "Small", "65536"), EPropertyConvertError);
  EXPECT_THROW(SetPropValue(&control, "Align", "alMiddle"), EPropertyConvertError);
  EXPECT_THROW(SetPropValue(&control, "Anchors", "[akLeft, akNowhere]"), EPropertyConvertError);
  EXPECT_THROW(SetPropValue(&control, "Ratio", "1,5"), EPropertyConvertError);
  EXPECT_THROW(SetPropValue(&control, "Accel", "xy"), EPropertyConvertError);
  EXPECT_THROW(SetPropValue(&control, "Version", "2.0"), EPropertyError);
  EXPECT_THROW(GetFloatProp(&control, "Width"), EPropertyError);
  EXPECT_THROW(SetObjectProp(&control, "Buddy", control.GetFont()), EPropertyConvertError);
  EXPECT_EQ(control.Width, 7);
  try {
    GetOrdProp(&control, "Missing");
  } catch (const EPropertyError& e) {
    EXPECT_EQ(e.Message, "Property Missing does not exist");
  }
}

TEST(EnumAndSetNames, ConvertBothWays) {
  const TTypeInfo* align = TypeInfoOf<TTestAlign>();
  EXPECT_EQ(GetEnumName(align, alBottom), "alBottom");
  EXPECT_EQ(GetEnumName(align, 99), "");
  EXPECT_EQ(GetEnumValue(align, "ALRIGHT"), alRight);
  EXPECT_EQ(GetEnumValue(align, "alMiddle"), -1);
  EXPECT_EQ(GetEnumName(TypeInfoOf<bool>(), 1), "True");
  const TTypeInfo* styles = TypeInfoOf<TTestFontStyles>();
  EXPECT_EQ(SetToString(styles, (1 << fsBold) | (1 << fsUnderline)), "[fsBold,fsUnderline]");
  EXPECT_EQ(SetToString(styles, 1 << fsItalic, false), "fsItalic");
  EXPECT_EQ(StringToSet(styles, " [ fsStrikeOut , fsBold ] "), (1u << fsStrikeOut) | (1u << fsBold));
}

TEST(Events, BoundByMethodNameAndNamedBack) {
  TTestForm form(nullptr);
  form.SetName("Form1");
  auto* button = new TTestControl(&form);
  button->SetName("BLoad");
  const TMethodEntry* method = TTestForm::StaticClass().FindMethod("bloadclick");
  ASSERT_NE(method, nullptr);
  SetMethodProp(button, "OnClick", method->Bind(&form));
  ASSERT_TRUE(button->OnClick);
  button->OnClick(button);
  EXPECT_EQ(form.Clicks, std::vector<std::string>{"BLoadClick:BLoad"});
  EXPECT_EQ(GetPropValue(button, "OnClick"), "BLoadClick");

  // A handler of another signature does not fit, and leaves the event alone.
  EXPECT_THROW(SetMethodProp(button, "OnClick", TTestForm::StaticClass().FindMethod("PanelMouseDown")->Bind(&form)),
               EPropertyConvertError);
  EXPECT_TRUE(button->OnClick);
  SetMethodProp(button, "OnMouseDown", TTestForm::StaticClass().FindMethod("PanelMouseDown")->Bind(&form));
  button->OnMouseDown(button, 3, 4);
  EXPECT_EQ(form.Clicks.back(), "PanelMouseDown:BLoad:3,4");

  // A handler kept, replaced by a lambda, and given back (as a form
  // placement does with OnShow).
  TNotifyEvent saved = button->OnClick;
  button->OnClick = [](TObject*) {};
  EXPECT_EQ(GetPropValue(button, "OnClick"), "");
  button->OnClick = saved;
  EXPECT_EQ(GetPropValue(button, "OnClick"), "BLoadClick");
  SetMethodProp(button, "OnClick", std::any());
  EXPECT_FALSE(button->OnClick);

  // The same method bound to another form is not this form's handler.
  TTestForm other(nullptr);
  button->OnClick = std::any_cast<TNotifyEvent>(method->Bind(&other));
  EXPECT_EQ(TTestForm::StaticClass().MethodName(GetMethodProp(button, "OnClick"), &form), "");
  EXPECT_EQ(TTestForm::StaticClass().MethodName(GetMethodProp(button, "OnClick"), &other), "BLoadClick");
}

}  // namespace
}  // namespace classlib_test
