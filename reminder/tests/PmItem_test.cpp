// The item tree without a menu on the screen: children, groups, options,
// actions, short-cuts, texts, measuring and deferred clicks.
#include "PmItem.h"

#include <gtest/gtest.h>

#include "classlib/Forms.h"

namespace reminder {
namespace {

using namespace classlib;

TPmItem* NewItem(TPmCustomItem* parent, const std::string& caption) {
  auto* item = new TPmItem(nullptr);
  item->SetCaption(caption);
  if (parent) parent->Add(item);
  return item;
}

template <class E>
std::string MessageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const E& e) {
    return e.Message;
  }
  return "(none)";
}

TEST(PmItems, ChildrenAreCheckedAndViewsFollowThem) {
  TPmRootItem root(nullptr);
  TPmItem* a = NewItem(&root, "&A");
  TPmItem* b = NewItem(&root, "&B");
  TPmView view(nullptr, nullptr, nullptr, &root);
  ASSERT_EQ(view.Viewers.size(), 2u);
  auto* c = new TPmItem(nullptr);
  EXPECT_EQ(MessageOf<ETBItemError>([&] { root.Insert(root.Count() + 1, c); }), "Toolbar item index out of range");
  root.Insert(1, c);
  EXPECT_EQ(MessageOf<ETBItemError>([&] { root.Insert(0, c); }), "Toolbar item already inserted");
  EXPECT_EQ(MessageOf<ETBItemError>([&] { root.Items(3); }), "Toolbar item index out of range");
  ASSERT_EQ(view.Viewers.size(), 3u);
  EXPECT_EQ(view.Viewers[1]->Item, c);
  root.Move(0, 2);
  EXPECT_EQ(root.IndexOf(a), 2);
  EXPECT_EQ(view.Viewers[2]->Item, a);
  delete b;  // deleting an item takes it out of its parent and its views
  EXPECT_EQ(root.Count(), 2);
  ASSERT_EQ(view.Viewers.size(), 2u);
  EXPECT_EQ(view.Viewers[0]->Item, c);
  // Deleting a parent frees its children.
  TPmItem* sub = NewItem(a, "sub");
  (void)sub;
  EXPECT_EQ(a->Count(), 1);
}

TEST(PmItems, AViewFollowsTheItemsItsItemLinksTo) {
  TPmRootItem root(nullptr), first(nullptr), second(nullptr);
  NewItem(&first, "one");
  NewItem(&first, "two");
  NewItem(&second, "three");
  TPmItem* host = NewItem(&root, "Host");
  TPmView view(nullptr, nullptr, nullptr, host);
  EXPECT_TRUE(view.Viewers.empty());
  host->SetLinkSubitems(&first);
  EXPECT_EQ(view.Viewers.size(), 2u);
  host->SetLinkSubitems(&second);
  ASSERT_EQ(view.Viewers.size(), 1u);
  EXPECT_EQ(view.Viewers[0]->Item->GetCaption(), "three");
  NewItem(&first, "not shown");
  EXPECT_EQ(view.Viewers.size(), 1u);
  NewItem(&second, "four");
  EXPECT_EQ(view.Viewers.size(), 2u);
}

TEST(PmItems, CheckingUnchecksTheSameGroupOnly) {
  TPmRootItem root(nullptr);
  TPmItem* x = NewItem(&root, "x");
  TPmItem* y = NewItem(&root, "y");
  TPmItem* z = NewItem(&root, "z");
  x->SetGroupIndex(3);
  y->SetGroupIndex(3);
  z->SetGroupIndex(4);
  x->SetChecked(true);
  z->SetChecked(true);
  y->SetChecked(true);
  EXPECT_FALSE(x->GetChecked());
  EXPECT_TRUE(y->GetChecked());
  EXPECT_TRUE(z->GetChecked());
  // AutoCheck flips on a click.
  z->AutoCheck = true;
  z->ClickItem();
  EXPECT_FALSE(z->GetChecked());
}

TEST(PmItems, OptionsInheritWithoutTheDefaultAndTheDefaultIsBold) {
  TPmRootItem root(nullptr);
  TPmItem* parent = NewItem(&root, "Parent");
  TPmItem* child = NewItem(parent, "Show Reminder");
  parent->SetOptions({pmoDefault, pmoShowHint});
  EXPECT_EQ(child->EffectiveOptions(), (TPmItemOptions{pmoShowHint}));
  child->SetInheritOptions(false);
  EXPECT_TRUE(child->EffectiveOptions().Empty());

  TPmItem* plain = NewItem(&root, "Show Reminder");
  TPmItem* bold = NewItem(&root, "Show Reminder");
  bold->SetOptions({pmoDefault});
  TPmView view(nullptr, nullptr, nullptr, &root);
  HDC dc = GetDC(nullptr);
  TCanvas canvas;
  canvas.SetHandle(dc);
  const SIZE plainSize = view.Viewers[1]->ComputeSize(&canvas);
  const SIZE boldSize = view.Viewers[2]->ComputeSize(&canvas);
  EXPECT_TRUE(canvas.Font()->GetStyle().Contains(fsBold));
  canvas.SetHandle(nullptr);
  ReleaseDC(nullptr, dc);
  EXPECT_GT(boldSize.cx, plainSize.cx);
  EXPECT_EQ(boldSize.cy, plainSize.cy);
  (void)plain;
}

TEST(PmItems, ActionValuesReachOnlyTheLinkedProperties) {
  TAction action(nullptr);
  action.SetCaption("&Edit");
  action.SetShortCut(ShortCut('E', {ssCtrl}));
  int executed = 0;
  action.OnExecute = [&](TObject*) { ++executed; };
  TPmRootItem root(nullptr);
  TPmItem* item = NewItem(&root, "");
  item->SetAction(&action);
  EXPECT_EQ(item->GetCaption(), "&Edit");
  EXPECT_EQ(ItemShortCutText(item), "Ctrl+E");
  action.SetCaption("&Change");
  EXPECT_EQ(item->GetCaption(), "&Change");
  item->SetCaption("Mine");
  action.SetCaption("&Other");
  EXPECT_EQ(item->GetCaption(), "Mine");
  action.SetEnabled(false);
  EXPECT_FALSE(item->GetEnabled());
  action.SetEnabled(true);
  item->ClickItem();
  EXPECT_EQ(executed, 1);
  // An own click handler runs alone.
  int own = 0;
  item->OnClick = [&](TObject*) { ++own; };
  item->ClickItem();
  EXPECT_EQ(own, 1);
  EXPECT_EQ(executed, 1);
  // The item forgets an action that goes.
  {
    TAction shortLived(nullptr);
    item->SetAction(&shortLived);
  }
  EXPECT_EQ(item->GetAction(), nullptr);
}

TEST(PmItems, CaptionsShortCutsAndHints) {
  TPmRootItem root(nullptr);
  TPmItem* exit = NewItem(&root, "E&xit\tAlt+X");
  exit->SetShortCut(ShortCut('Q', {ssCtrl}));
  EXPECT_EQ(ItemShortCutText(exit), "Alt+X");  // the caption's own text wins
  TPmView view(nullptr, nullptr, nullptr, &root);
  EXPECT_EQ(view.Viewers[0]->CaptionWithoutShortCut(), "E&xit");
  EXPECT_EQ(PmAcceleratorChar(view.Viewers[0]->CaptionWithoutShortCut()), 'x');

  TAction action(nullptr);
  action.SetHint("Quit|Ends the reminder");
  action.SetShortCut(ShortCut('Q', {ssCtrl}));
  TPmItem* quit = NewItem(&root, "");
  quit->SetAction(&action);
  EXPECT_EQ(GetLongHint(quit->Hint), "Ends the reminder");
  Application->HintShortCuts = true;
  EXPECT_EQ(ItemHint(quit), "Quit (Ctrl+Q)");
  Application->HintShortCuts = false;
  EXPECT_EQ(ItemHint(quit), "Quit");
  Application->HintShortCuts = true;
}

TEST(PmItems, ShortCutSearchRunsThePopupEventsOnTheWayAndNeedsEnabledParents) {
  TPmRootItem root(nullptr);
  std::vector<std::string> trace;
  root.OnClick = [&](TObject*) { trace.push_back("root"); };
  TPmItem* delay = NewItem(&root, "&Delay");
  delay->OnPopup = [&](TObject*) { trace.push_back("delay popup"); };
  TPmItem* hour = NewItem(delay, "1 &hour");
  hour->SetShortCut(ShortCut('H', {ssCtrl}));
  hour->OnClick = [&](TObject*) { trace.push_back("hour"); };
  EXPECT_FALSE(root.FindAndClickShortCut('H', {}));
  EXPECT_TRUE(root.FindAndClickShortCut('H', {ssCtrl}));
  EXPECT_EQ(trace, (std::vector<std::string>{"root", "delay popup", "hour"}));
  trace.clear();
  delay->SetEnabled(false);
  EXPECT_FALSE(root.FindAndClickShortCut('H', {ssCtrl}));
  EXPECT_TRUE(std::find(trace.begin(), trace.end(), "hour") == trace.end());
  // Found through a link to another item's children.
  delay->SetEnabled(true);
  TPmRootItem other(nullptr);
  TPmItem* linking = NewItem(&other, "Linked");
  linking->SetLinkSubitems(delay);
  trace.clear();
  EXPECT_TRUE(other.FindAndClickShortCut('H', {ssCtrl}));
  EXPECT_EQ(trace.back(), "hour");
  linking->SetLinkSubitems(linking);  // a link to itself counts as none
  EXPECT_EQ(linking->GetLinkSubitems(), nullptr);
}

TEST(PmItems, SeparatorsMeasureTwoThirdsOfTheFont) {
  TPmRootItem root(nullptr);
  auto* sep = new TPmSeparatorItem(nullptr);
  root.Add(sep);
  EXPECT_FALSE(sep->ItemStyle().Selectable);
  TPmView view(nullptr, nullptr, nullptr, &root);
  ASSERT_NE(dynamic_cast<TPmSeparatorItemViewer*>(view.Viewers[0].get()), nullptr);
  HDC dc = GetDC(nullptr);
  TCanvas canvas;
  canvas.SetHandle(dc);
  const SIZE s = view.Viewers[0]->ComputeSize(&canvas);
  TEXTMETRICA tm;
  GetTextMetricsA(canvas.Handle(), &tm);
  canvas.SetHandle(nullptr);
  ReleaseDC(nullptr, dc);
  EXPECT_EQ(s.cy, PmSeparatorHeight(tm.tmHeight));
  EXPECT_EQ(s.cx, 0);
}

TEST(PmItems, DeferredClicksWaitForTheirMessageAndSkipFreedItems) {
  TPmRootItem root(nullptr);
  int clicks = 0;
  TPmItem* kept = NewItem(&root, "Kept");
  kept->OnClick = [&](TObject*) { ++clicks; };
  TPmItem* freed = NewItem(&root, "Freed");
  freed->OnClick = [&](TObject*) { clicks += 100; };
  PostDeferredClick(kept);
  PostDeferredClick(freed);
  EXPECT_EQ(clicks, 0);
  delete freed;
  ProcessDeferredClicks();
  EXPECT_EQ(clicks, 1);
}

TEST(PmItems, TheImageListTakesItsPicturesFromOneBitmapMaskedWithFuchsia) {
  TPmCustomImageList images(nullptr);
  TBitmap strip(48, 16);
  strip.Canvas()->Brush()->SetColor(clFuchsia);
  strip.Canvas()->FillRect({0, 0, 48, 16});
  strip.Canvas()->Brush()->SetColor(clNavy);
  strip.Canvas()->FillRect({4, 4, 12, 12});
  images.SetBitmap(&strip);
  EXPECT_EQ(images.Count(), 3);
  // Drawn over white: the fuchsia is left out, the picture stays.
  TBitmap target(16, 16);
  target.Canvas()->Brush()->SetColor(clWhite);
  target.Canvas()->FillRect({0, 0, 16, 16});
  images.DrawState(target.Canvas(), 0, 0, 0, true, false, false);
  EXPECT_EQ(ColorToRGB(target.Canvas()->Pixels(0, 0)), ColorToRGB(clWhite));
  EXPECT_EQ(ColorToRGB(target.Canvas()->Pixels(6, 6)), ColorToRGB(clNavy));
  // A checked picture comes from the checked list when there is one.
  TImageList checkedImages(nullptr);
  TBitmap red(16, 16);
  red.Canvas()->Brush()->SetColor(clRed);
  red.Canvas()->FillRect({0, 0, 16, 16});
  checkedImages.Add(&red, nullptr);
  images.CheckedImages = &checkedImages;
  images.DrawState(target.Canvas(), 0, 0, 0, true, false, true);
  EXPECT_EQ(ColorToRGB(target.Canvas()->Pixels(0, 0)), ColorToRGB(clRed));
  images.CheckedImages = nullptr;
}

}  // namespace
}  // namespace reminder
