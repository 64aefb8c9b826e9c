#include "TestComponents.h"

#include <algorithm>

namespace classlib_test {

const TTypeInfo* TestColorTypeInfo() {
  static const TTypeInfo info = [] {
    TTypeInfo t = *TypeInfoOf<int>();
    t.Name = "TTestColor";
    t.IdentToInt = [](std::string_view ident, std::int64_t& v) {
      if (SameText(ident, "clTestRed")) v = clTestRed;
      else if (SameText(ident, "clTestWindow")) v = clTestWindow;
      else return false;
      return true;
    };
    t.IntToIdent = [](std::int64_t v, std::string& ident) {
      if (v == clTestRed) ident = "clTestRed";
      else if (v == clTestWindow) ident = "clTestWindow";
      else return false;
      return true;
    };
    return t;
  }();
  return &info;
}

CLASSLIB_DESCRIBE(TTestFont, c) {
  c.Property("Name", &TTestFont::GetName, &TTestFont::SetName);
  c.Property("Size", &TTestFont::Size).Default(8);
  c.Property("Style", &TTestFont::Style).Default(TTestFontStyles{});
}

void TTestFont::Assign(TPersistent* Source) {
  if (auto* f = dynamic_cast<TTestFont*>(Source)) {
    Name = f->Name;
    Size = f->Size;
    Style = f->Style;
    ++Changes;
    return;
  }
  TPersistent::Assign(Source);
}

CLASSLIB_DESCRIBE(TTestColumn, c) {
  c.Property("Caption", &TTestColumn::Caption);
  c.Property("Width", &TTestColumn::Width).Default(50);
  c.Property("Link", &TTestColumn::Link);
  c.Property("OnResize", &TTestColumn::OnResize);
}

CLASSLIB_DESCRIBE(TTestGlyph, c) { c.Property("Width", &TTestGlyph::Width).Default(0); }

CLASSLIB_DESCRIBE(TTestControl, c) {
  c.Property("Caption", &TTestControl::GetCaption, &TTestControl::SetCaption);
  c.Property("Left", &TTestControl::Left);
  c.Property("Top", &TTestControl::Top);
  c.Property("Width", &TTestControl::Width);
  c.Property("Height", &TTestControl::Height);
  c.Property("Align", &TTestControl::Align).Default(alNone);
  c.Property("Anchors", &TTestControl::Anchors).Default(TTestAnchors{akLeft, akTop});
  c.Property("Visible", &TTestControl::Visible).Default(true);
  c.Property("Color", &TTestControl::Color).Default(clTestWindow).Type(TestColorTypeInfo());
  c.Property("Ratio", &TTestControl::Ratio);
  c.Property("Accel", &TTestControl::Accel).Default('\0');
  c.Property("Interval", &TTestControl::Interval).Default(1000);
  c.Property("Small", &TTestControl::Small).Default(0);
  c.Property("Stored", &TTestControl::Stored);
  c.Property("Version", [](TTestControl* t) { return t->Version; });
  c.Property("Margin", &TTestControl::Margin).Default(-1);
  static const TTypeInfo numGlyphs = MakeSubrangeTypeInfo("TTestNumGlyphs", 1, 5);
  c.Property("NumGlyphs", &TTestControl::NumGlyphs).Type(&numGlyphs).Default(1);
  c.Property("Filter", &TTestControl::Filter).Stored([](TObject* o) {
    return static_cast<TTestControl*>(o)->Filter != "*.*";
  });
  c.Property("Font", &TTestControl::GetFont, &TTestControl::SetFont);
  c.Property("Lines", &TTestControl::GetLines, &TTestControl::SetLines);
  c.Property("Glyph", [](TTestControl* t) { return &t->Glyph; });
  c.Property("Buddy", &TTestControl::GetBuddy, &TTestControl::SetBuddy);
  c.Property("Columns", [](TTestControl* t) { return &t->Columns; });
  c.Property("OnClick", &TTestControl::OnClick);
  c.Property("OnMouseDown", &TTestControl::OnMouseDown);
}

TTestControl::TTestControl(TComponent* AOwner)
    : TComponent(AOwner), font_(new TTestFont), lines_(new TStringList) {}

void TTestControl::DefineProperties(TFiler& Filer) {
  TComponent::DefineProperties(Filer);
  Filer.DefineProperty(
      "SavedAtRunTime", [this](TReader& r) { SavedAtRunTime = r.ReadBoolean(); },
      [this](TWriter& w) { w.WriteBoolean(SavedAtRunTime); }, SavedAtRunTime);
  Filer.DefineBinaryProperty(
      "Data",
      [this](TStream& s) {
        Data.resize(static_cast<size_t>(s.GetSize()));
        if (!Data.empty()) s.ReadBuffer(Data.data(), static_cast<int>(Data.size()));
      },
      [this](TStream& s) {
        if (!Data.empty()) s.WriteBuffer(Data.data(), static_cast<int>(Data.size()));
      },
      !Data.empty());
}

TTestControl::~TTestControl() {
  while (!controls_.empty()) controls_.back()->SetParent(nullptr);
  SetParent(nullptr);
  delete font_;
  delete lines_;
}

void TTestControl::SetParent(TTestControl* Value) {
  if (parent_ == Value) return;
  if (parent_) parent_->controls_.erase(std::find(parent_->controls_.begin(), parent_->controls_.end(), this));
  parent_ = Value;
  if (parent_) parent_->controls_.push_back(this);
}

void TTestControl::SetParentComponent(TComponent* Value) { SetParent(dynamic_cast<TTestControl*>(Value)); }

void TTestControl::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  for (TTestControl* c : controls_)
    if (c->Owner() == Root) Proc(c);
  TComponent::GetChildren(Proc, Root);
}

void TTestControl::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == buddy_) buddy_ = nullptr;
}

void TTestControl::Loaded() {
  LoadingSeenByLoaded = ComponentState.Contains(csLoading);
  TComponent::Loaded();
  ++LoadedCount;
}

void TTestControl::SetCaption(const std::string& Value) {
  caption_ = Value;
  ++CaptionChanges;
}

void TTestControl::SetBuddy(TTestControl* Value) {
  buddy_ = Value;
  if (Value) Value->FreeNotification(this);
}

CLASSLIB_DESCRIBE(TTestTimer, c) {
  c.Property("Interval", &TTestTimer::Interval).Default(1000);
  c.Property("OnTimer", &TTestTimer::OnTimer);
}

CLASSLIB_DESCRIBE(TTestForm, c) {
  c.Field("Panel1", &TTestForm::Panel1);
  c.Field("BLoad", &TTestForm::BLoad);
  c.Field("Timer1", &TTestForm::Timer1);
  c.Method("BLoadClick", &TTestForm::BLoadClick);
  c.Method("FormClick", &TTestForm::FormClick);
  c.Method("PanelMouseDown", &TTestForm::PanelMouseDown);
  c.Method("TimerTick", &TTestForm::TimerTick);
}

void RegisterTestClasses() {
  RegisterClasses({&TTestControl::StaticClass(), &TTestTimer::StaticClass(), &TTestForm::StaticClass()});
}

}  // namespace classlib_test
