// A small component family for the tests of the component model, the type
// information and the form reader: a control with a parent, a nested font,
// a collection, a colour with named values, and a form with fields and
// handler methods.
#pragma once

#include <string>
#include <vector>

#include "classlib/Components.h"
#include "classlib/FormResource.h"

namespace classlib_test {

using namespace classlib;

CLASSLIB_ENUM(TTestAlign, alNone, alTop, alBottom, alLeft, alRight, alClient)
CLASSLIB_ENUM(TTestAnchorKind, akLeft, akTop, akRight, akBottom)
using TTestAnchors = TSet<TTestAnchorKind>;
CLASSLIB_ENUM(TTestFontStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut)
using TTestFontStyles = TSet<TTestFontStyle>;

using TTestMouseEvent = std::function<void(TObject* Sender, int X, int Y)>;

// An integer type with names, as a colour is.
const TTypeInfo* TestColorTypeInfo();
constexpr int clTestRed = 0x0000FF;
constexpr int clTestWindow = static_cast<int>(0x80000005);

class TTestFont : public TPersistent {
  CLASSLIB_CLASS(TTestFont, TPersistent)

 public:
  std::string Name = "MS Sans Serif";
  int Size = 8;
  TTestFontStyles Style;
  int Changes = 0;

  std::string GetName() const { return Name; }
  void SetName(const std::string& v) {
    Name = v;
    ++Changes;
  }
  void Assign(TPersistent* Source) override;
};

class TTestColumn : public TCollectionItem {
  CLASSLIB_CLASS(TTestColumn, TCollectionItem)

 public:
  using TCollectionItem::TCollectionItem;
  std::string Caption;
  int Width = 50;
  TComponent* Link = nullptr;
  TNotifyEvent OnResize;
  std::string GetDisplayName() override { return Caption.empty() ? TCollectionItem::GetDisplayName() : Caption; }
};

// An image that a form resource may name by resource.
class TTestGlyph : public TPersistent, public IFormResourceImage {
  CLASSLIB_CLASS(TTestGlyph, TPersistent)

 public:
  int Width = 0;
  void LoadFromResourceName(const std::string& Name) override {
    name_ = Name;
    Width = 15;
  }
  std::string ResourceName() const override { return name_; }

 private:
  std::string name_;
};

class TTestControl : public TComponent {
  CLASSLIB_CLASS(TTestControl, TComponent)

 public:
  explicit TTestControl(TComponent* AOwner);
  ~TTestControl() override;

  // Parent and children, as windowed controls keep them.
  TTestControl* GetParent() const { return parent_; }
  void SetParent(TTestControl* Value);
  const std::vector<TTestControl*>& Controls() const { return controls_; }
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override { return parent_; }
  void SetParentComponent(TComponent* Value) override;
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Loaded() override;

  std::string GetCaption() const { return caption_; }
  void SetCaption(const std::string& Value);
  TTestFont* GetFont() const { return font_; }
  void SetFont(TTestFont* Value) { font_->Assign(Value); }
  TStrings* GetLines() const { return lines_; }
  void SetLines(TStrings* Value) { lines_->Assign(Value); }
  TTestControl* GetBuddy() const { return buddy_; }
  void SetBuddy(TTestControl* Value);

  int Left = 0;
  int Top = 0;
  int Width = 100;
  int Height = 25;
  TTestAlign Align = alNone;
  TTestAnchors Anchors{akLeft, akTop};
  bool Visible = true;
  int Color = clTestWindow;
  double Ratio = 0;
  char Accel = '\0';
  unsigned Interval = 1000;
  std::uint16_t Small = 0;
  Variant Stored;
  std::string Version = "1.0";
  int Margin = -1;      // a negative default
  int NumGlyphs = 1;    // a subrange 1..5
  std::string Filter = "*.*";  // stored only when it differs
  TNotifyEvent OnClick;
  TTestMouseEvent OnMouseDown;
  TCollection Columns{TTestColumn::StaticClass()};
  TTestGlyph Glyph;
  // Defined properties: a flag and a block of bytes.
  bool SavedAtRunTime = false;
  std::vector<std::uint8_t> Data;
  void DefineProperties(TFiler& Filer) override;

  int LoadedCount = 0;
  bool LoadingSeenByLoaded = false;
  int CaptionChanges = 0;

 private:
  std::string caption_;
  TTestFont* font_;
  TStrings* lines_;
  TTestControl* parent_ = nullptr;
  TTestControl* buddy_ = nullptr;
  std::vector<TTestControl*> controls_;
};

// A component without a parent (a timer, a menu).
class TTestTimer : public TComponent {
  CLASSLIB_CLASS(TTestTimer, TComponent)

 public:
  using TComponent::TComponent;
  unsigned Interval = 1000;
  TNotifyEvent OnTimer;
};

class TTestForm : public TTestControl {
  CLASSLIB_CLASS(TTestForm, TTestControl)

 public:
  explicit TTestForm(TComponent* AOwner) : TTestControl(AOwner) {}

  TTestControl* Panel1 = nullptr;
  TTestControl* BLoad = nullptr;
  TTestTimer* Timer1 = nullptr;

  void BLoadClick(TObject* Sender) { Clicks.push_back("BLoadClick:" + Name(Sender)); }
  void FormClick(TObject* Sender) { Clicks.push_back("FormClick:" + Name(Sender)); }
  void PanelMouseDown(TObject* Sender, int X, int Y) {
    Clicks.push_back("PanelMouseDown:" + Name(Sender) + ":" + std::to_string(X) + "," + std::to_string(Y));
  }
  void TimerTick(TObject* Sender) { Clicks.push_back("TimerTick:" + Name(Sender)); }

  std::vector<std::string> Clicks;

 private:
  static std::string Name(TObject* o) {
    auto* c = dynamic_cast<TComponent*>(o);
    return c ? c->GetName() : std::string("?");
  }
};

// Registers the family once.
void RegisterTestClasses();

}  // namespace classlib_test
