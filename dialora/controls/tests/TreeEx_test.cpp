// The tree's node model on a tree view without a window: the node list, the
// tree's shape and walks, check marks, selection, sorting, deleting and the
// "Data" stream.
#include <gtest/gtest.h>

#include <random>

#include <classlib/FormResource.h>

#include "FakeTreeView.h"
#include "TreeEx.h"

namespace dialora {
namespace {

using namespace classlib;
using testing::TFakeTreeView;

// --- the node list ------------------------------------------------------------

TEST(TreeNodeList, GrowsByItsSteps) {
  TTreeNodeList list;
  std::vector<int> capacities;
  for (int i = 0; i < 100; ++i) {
    const int before = list.Capacity();
    list.Add(nullptr);
    if (list.Capacity() != before) capacities.push_back(list.Capacity());
  }
  EXPECT_EQ(capacities, (std::vector<int>{4, 8, 12, 28, 44, 60, 76, 95, 118}));
}

TEST(TreeNodeList, IndexAndSizeErrorsLeaveTheListAsItWas) {
  TTreeNodeList list;
  auto* a = reinterpret_cast<TTreeExNode*>(0x10);
  list.Add(a);
  list.Insert(1, a);  // Count is a valid insert position
  struct Case {
    std::function<void()> op;
    const char* message;
  };
  const Case cases[] = {
      {[&] { list.Insert(3, a); }, "List index out of bounds (3)"},
      {[&] { list.Get(2); }, "List index out of bounds (2)"},
      {[&] { list.Delete(-1); }, "List index out of bounds (-1)"},
      {[&] { list.SetCapacity(1); }, "List capacity out of bounds (1)"},
      {[&] { list.SetCapacity(MaxListSize); }, "List capacity out of bounds (134217728)"},
      {[&] { list.SetCount(-1); }, "List count out of bounds (-1)"},
  };
  for (const Case& c : cases) {
    try {
      c.op();
      ADD_FAILURE() << c.message;
    } catch (const EListError& e) {
      EXPECT_EQ(e.Message, c.message);
    }
    EXPECT_EQ(list.Count(), 2);
  }
  list.SetCount(4);
  EXPECT_EQ(list.Get(3), nullptr);
  list.Pack();
  EXPECT_EQ(list.Count(), 2);
}

TEST(TreeNodeList, SortsAndSurvivesACompareThatContradictsItself) {
  std::mt19937 random(7);
  for (int n : {0, 1, 2, 3, 17, 1000}) {
    TTreeNodeList list;
    for (int i = 0; i < n; ++i) list.Add(reinterpret_cast<TTreeExNode*>(std::uintptr_t(random() % 50 + 1)));
    list.Sort([](TTreeExNode* a, TTreeExNode* b) { return a < b ? -1 : a > b ? 1 : 0; });
    for (int i = 1; i < n; ++i) EXPECT_LE(list[i - 1], list[i]);
    // A handler that answers at random stays inside the list.
    list.Sort([&](TTreeExNode*, TTreeExNode*) { return int(random() % 3) - 1; });
    list.Sort([](TTreeExNode*, TTreeExNode*) { return -1; });
    list.Sort([](TTreeExNode*, TTreeExNode*) { return 1; });
    EXPECT_EQ(list.Count(), n);
  }
}

// --- shape and walks --------------------------------------------------------------

// A: A1 (A1a, A1b), A2; B; C: C1
class TreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    a = nodes.Add(nullptr, "A");
    a1 = nodes.AddChild(a, "A1");
    a1a = nodes.AddChild(a1, "A1a");
    a1b = nodes.AddChild(a1, "A1b");
    a2 = nodes.AddChild(a, "A2");
    b = nodes.Add(a, "B");
    c = nodes.Add(nullptr, "C");
    c1 = nodes.AddChild(c, "C1");
    tree.Log.clear();
  }

  std::vector<std::string> Names(const TTreeNodeList& list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list.Count(); ++i) texts.push_back(list[i]->Text());
    return texts;
  }
  std::vector<std::string> Walk(TTreeExNode* (TTreeExNode::*step)() const, TTreeExNode* from) {
    std::vector<std::string> texts;
    for (TTreeExNode* n = from; n; n = (n->*step)()) texts.push_back(n->Text());
    return texts;
  }

  TFakeTreeView tree;
  TTreeExNodes& nodes = tree.Items();
  TTreeExNode *a, *a1, *a1a, *a1b, *a2, *b, *c, *c1;
};

using Texts = std::vector<std::string>;

TEST_F(TreeTest, ShapeIndexesAndWalks) {
  EXPECT_EQ(nodes.Count(), 8);
  EXPECT_EQ(tree.WindowOrder(), (Texts{"A", "B", "C"}));
  EXPECT_EQ(tree.WindowOrder(a1->ItemId()), (Texts{"A1a", "A1b"}));
  EXPECT_EQ(a1b->Level(), 2);
  EXPECT_EQ(a1b->Index(), 1);
  EXPECT_EQ(a1b->Parent(), a1);
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_EQ(b->AbsoluteIndex(), 5);
  EXPECT_EQ(nodes.Item(6), c);
  EXPECT_EQ(Walk(&TTreeExNode::GetNext, a), (Texts{"A", "A1", "A1a", "A1b", "A2", "B", "C", "C1"}));
  EXPECT_EQ(Walk(&TTreeExNode::GetPrev, c1), (Texts{"C1", "C", "B", "A2", "A1b", "A1a", "A1", "A"}));
  EXPECT_EQ(Walk(&TTreeExNode::GetNextSibling, a), (Texts{"A", "B", "C"}));
  EXPECT_TRUE(a->HasChildren());
  EXPECT_FALSE(b->HasChildren());

  // Only expanded parents show their children.
  EXPECT_EQ(Walk(&TTreeExNode::GetNextVisible, a), (Texts{"A", "B", "C"}));
  a->Expand(false);
  EXPECT_EQ(Walk(&TTreeExNode::GetNextVisible, a), (Texts{"A", "A1", "A2", "B", "C"}));
  EXPECT_EQ(Walk(&TTreeExNode::GetPrevVisible, c), (Texts{"C", "B", "A2", "A1", "A"}));
  EXPECT_TRUE(a->GetState(nsExpanded));
  EXPECT_FALSE(a->GetState(nsChecked));
  EXPECT_EQ(tree.Log, (Texts{"Expanded A"}));
  c->Expand(true);
  b->Expand(false);  // no children: nothing happens
  EXPECT_FALSE(b->Expanded());
  EXPECT_EQ(tree.Log, (Texts{"Expanded A", "Expanded C"}));
}

TEST_F(TreeTest, ItemOutOfRange) {
  try {
    a->Item(2);
    ADD_FAILURE();
  } catch (const ETreeExError& e) {
    EXPECT_EQ(e.Message, "List index out of bounds (2)");
  }
  EXPECT_THROW(a->Item(-1), EListError);
  EXPECT_THROW(nodes.Item(8), EListError);
  EXPECT_EQ(a->Item(1), a2);
}

TEST_F(TreeTest, EachAddedNodeReportsAChange) {
  TTreeExNode* d = nodes.Add(nullptr, "D");
  EXPECT_EQ(tree.Log, (Texts{"Change D"}));
  EXPECT_EQ(d->ImageIndex(), -1);
  EXPECT_EQ(d->StateIndex(), -1);
  EXPECT_TRUE(d->CheckEnabled());
}

TEST_F(TreeTest, NodesAddedDuringAnUpdateReportOneChangeAtItsEnd) {
  nodes.BeginUpdate();
  nodes.BeginUpdate();
  nodes.AddChild(b, "X");
  nodes.AddChild(b, "Y");
  nodes.EndUpdate();
  EXPECT_TRUE(tree.Log.empty());
  nodes.EndUpdate();
  EXPECT_EQ(tree.Log, (Texts{"Change Y"}));
  EXPECT_TRUE(tree.RedrawOn);

  // The node it would name is gone by then: the change names none.
  tree.Log.clear();
  nodes.BeginUpdate();
  TTreeExNode* z = nodes.AddChild(b, "Z");
  delete z;
  tree.Log.clear();
  nodes.EndUpdate();
  EXPECT_EQ(tree.Log, (Texts{"Change -"}));
  tree.Log.clear();
  nodes.BeginUpdate();
  nodes.EndUpdate();
  EXPECT_TRUE(tree.Log.empty());
}

TEST_F(TreeTest, AFailedInsertLeavesTheTreeAsItWas) {
  tree.FailNextInsert = true;
  try {
    nodes.AddChild(b, "X");
    ADD_FAILURE();
  } catch (const EOutOfResources& e) {
    EXPECT_EQ(e.Message, "Unable to insert an item");
  }
  EXPECT_EQ(nodes.Count(), 8);
  EXPECT_EQ(b->Count(), 0);
  EXPECT_EQ(b->GetNext(), c);
}

// What a prepared child is given goes into the window with its item, which
// is changed no more after; it is then a node as any other added and set up
// after. A prepare that throws leaves no node and no item behind.
TEST_F(TreeTest, APreparedChildGoesInWithItsDataPicturesAndOverlay) {
  for (const bool withOverlay : {true, false}) {
    SCOPED_TRACE(withOverlay ? "overlay" : "no overlay");
    tree.Log.clear();
    const int changes = tree.StateChanges;
    TTreeExNode* x = nodes.AddChild(b, "X", [&](TTreeExNode& n) {
      n.SetData(42);
      n.SetImageIndex(5);
      n.SetSelectedIndex(6);
      if (withOverlay) n.SetOverlayIndex(1);
    });
    EXPECT_EQ(tree.StateChanges, changes);
    EXPECT_EQ(tree.Find(x->ItemId())->State & tvis::OverlayMask, withOverlay ? IndexToOverlayMask(2) : 0u);
    TTreeExNode* y = nodes.AddChild(b, "Y");
    y->SetData(42);
    y->SetImageIndex(5);
    y->SetSelectedIndex(6);
    if (withOverlay) y->SetOverlayIndex(1);
    EXPECT_EQ(tree.Find(y->ItemId())->State, tree.Find(x->ItemId())->State);
    for (TTreeExNode* n : {x, y}) {
      EXPECT_EQ(n->Parent(), b);
      EXPECT_EQ(n->Data(), 42);
      EXPECT_EQ(n->ImageIndex(), 5);
      EXPECT_EQ(n->SelectedIndex(), 6);
      EXPECT_EQ(n->OverlayIndex(), withOverlay ? 1 : -1);
    }
    EXPECT_EQ(tree.Log, (Texts{"Change X", "Change Y"}));
    EXPECT_EQ(tree.WindowOrder(b->ItemId()), (Texts{"X", "Y"}));
    nodes.Delete(x);
    nodes.Delete(y);
  }
  const int items = tree.ItemCount();
  EXPECT_THROW(nodes.AddChild(b, "X", [](TTreeExNode&) { throw ETreeExError("no"); }), ETreeExError);
  EXPECT_EQ(b->Count(), 0);
  EXPECT_EQ(tree.ItemCount(), items);
  EXPECT_EQ(nodes.Count(), 8);
}

TEST_F(TreeTest, DeletingTheLastChildCollapsesTheParent) {
  a->Expand(true);
  tree.Log.clear();
  delete a1b;
  EXPECT_EQ(tree.Log, (Texts{"Deletion A1b"}));
  EXPECT_TRUE(a1->Expanded());
  delete a1a;
  EXPECT_FALSE(a1->Expanded());
  EXPECT_FALSE(a1->HasChildren());
  EXPECT_EQ(nodes.Count(), 6);
  EXPECT_EQ(a1->GetNext(), a2);

  tree.Log.clear();
  delete a;  // its descendants go first, each with its notification
  EXPECT_EQ(tree.Log, (Texts{"Deletion A1", "Deletion A2", "Deletion A"}));
  EXPECT_EQ(nodes.Count(), 3);
  EXPECT_EQ(nodes.GetFirstNode(), b);

  tree.Log.clear();
  nodes.Clear();
  EXPECT_EQ(nodes.Count(), 0);
  EXPECT_EQ(nodes.GetFirstNode(), nullptr);
  // Emptying the whole tree collapses nothing on the way: each node's
  // deletion is reported, children before their parent.
  EXPECT_EQ(tree.Log, (Texts{"Deletion C1", "Deletion C", "Deletion B"}));
  EXPECT_EQ(tree.ItemCount(), 0);
}

TEST_F(TreeTest, DeleteChildrenAndDeletedSelection) {
  nodes.SelectNode(a1a, TSelectMode::Select);
  nodes.SelectNode(b, TSelectMode::Select);
  a->DeleteChildren();
  EXPECT_EQ(a->Count(), 0);
  EXPECT_FALSE(a->HasChildren());
  EXPECT_EQ(nodes.Count(), 4);
  EXPECT_EQ(Names(nodes.Selection()), (Texts{"B"}));
}

// --- check marks ---------------------------------------------------------------

class CheckTest : public TreeTest {
 protected:
  void SetUp() override {
    tree.Options.Include(toCheckSupport);
    TreeTest::SetUp();
  }
};

TEST_F(CheckTest, WithoutACheckTypeNothingChangesButTheEventsFire) {
  c1->SetCheckState(ckChecked);
  EXPECT_EQ(c1->CheckState(), ckUnchecked);
  EXPECT_EQ(tree.Log, (Texts{"Checking C1", "Checked C1"}));
  tree.RefuseCheck = true;
  tree.Log.clear();
  c->SetCheckType(ctCheckBox);
  c1->SetCheckState(ckChecked);
  EXPECT_EQ(c1->CheckState(), ckUnchecked);
  EXPECT_EQ(tree.Log, (Texts{"Checking C1"}));
}

TEST_F(CheckTest, CheckBoxes) {
  nodes.SetTopCheckType(ctCheckBox);
  EXPECT_EQ(a->StateIndex(), cmBox);
  TTreeExNode* d = nodes.Add(nullptr, "D");
  EXPECT_EQ(d->StateIndex(), cmBox);
  a->SetCheckState(ckPartlyChecked);  // a check box knows no partly checked
  EXPECT_EQ(a->CheckState(), ckChecked);
  EXPECT_EQ(a->StateIndex(), cmBoxChecked);
  a->ToggleCheck();
  EXPECT_EQ(a->CheckState(), ckUnchecked);
  a->SetCheckEnabled(false);
  EXPECT_EQ(a->StateIndex(), cmBoxDisabled);
  a->ToggleCheck();  // disabled: only the mark is drawn again
  EXPECT_EQ(a->CheckState(), ckUnchecked);
  EXPECT_EQ(a->StateIndex(), cmBox);
}

TEST_F(CheckTest, TriStateCyclesAndClimbs) {
  nodes.SetTopCheckType(ctTriState);
  a->SetCheckType(ctTriState);
  a1->SetCheckType(ctTriState);
  tree.Log.clear();

  a1a->SetCheckState(ckChecked);
  EXPECT_EQ(a1->CheckState(), ckPartlyChecked);
  EXPECT_EQ(a1->StateIndex(), cmBoxCheckedDisabled);
  EXPECT_EQ(a->CheckState(), ckPartlyChecked);
  a1b->SetCheckState(ckPartlyChecked);  // partly checked children count as checked
  EXPECT_EQ(a1->CheckState(), ckChecked);
  EXPECT_EQ(a->CheckState(), ckPartlyChecked);

  // Checking a parent checks its children, each with its own events.
  tree.Log.clear();
  a->SetCheckState(ckChecked);
  EXPECT_EQ(a2->CheckState(), ckChecked);
  EXPECT_EQ(a1a->CheckState(), ckChecked);
  EXPECT_EQ(tree.Log.front(), "Checking A");
  EXPECT_NE(std::find(tree.Log.begin(), tree.Log.end(), "Checked A1b"), tree.Log.end());

  // The toggle cycles unchecked, partly checked, checked, unchecked.
  TTreeExNode* d = nodes.Add(nullptr, "D");
  std::vector<int> states;
  for (int i = 0; i < 4; ++i) {
    d->ToggleCheck();
    states.push_back(d->CheckState());
  }
  EXPECT_EQ(states, (std::vector<int>{ckPartlyChecked, ckChecked, ckUnchecked, ckPartlyChecked}));
}

TEST_F(CheckTest, EnablingADisabledCheckedNodeDependsOnTheParent) {
  a->SetCheckType(ctTriState);
  c->SetCheckType(ctCheckBox);
  for (TTreeExNode* n : {a1, c1}) {
    n->SetCheckState(ckChecked);
    n->SetCheckEnabled(false);
    EXPECT_EQ(n->StateIndex(), cmBoxCheckedDisabled);
    n->SetCheckEnabled(true);
  }
  EXPECT_EQ(a1->StateIndex(), cmBoxCheckedDisabled);  // a tri-state parent keeps mark 4
  EXPECT_EQ(c1->StateIndex(), cmBoxChecked);
}

TEST_F(CheckTest, RadioButtons) {
  a1a->SetCheckEnabled(false);
  a1->SetCheckType(ctRadio);  // the first enabled child is checked
  EXPECT_EQ(a1a->CheckState(), ckUnchecked);
  EXPECT_EQ(a1a->StateIndex(), cmRadioDisabled);
  EXPECT_EQ(a1b->CheckState(), ckChecked);
  EXPECT_EQ(a1b->StateIndex(), cmRadioChecked);

  nodes.SetTopCheckType(ctRadio);
  EXPECT_EQ(a->CheckState(), ckChecked);
  tree.Log.clear();
  c->SetCheckState(ckChecked);  // siblings are unchecked without events
  EXPECT_EQ(a->CheckState(), ckUnchecked);
  EXPECT_EQ(a->StateIndex(), cmRadio);
  EXPECT_EQ(tree.Log, (Texts{"Checking C", "Checked C"}));
  c->SetCheckState(ckUnchecked);  // unchecking a radio button changes nothing
  EXPECT_EQ(c->CheckState(), ckChecked);

  c->SetCheckType(ctNone);
  EXPECT_EQ(c1->StateIndex(), cmNone);
  a1a->SetCheckEnabled(true);
  EXPECT_EQ(a1a->StateIndex(), cmRadio);
}

TEST_F(TreeTest, MarksReachTheWindowOnlyWithCheckSupport) {
  nodes.SetTopCheckType(ctCheckBox);
  a->SetCheckState(ckChecked);
  EXPECT_EQ(a->CheckState(), ckChecked);
  EXPECT_EQ(a->StateIndex(), -1);
}

// --- selection ------------------------------------------------------------------

TEST_F(TreeTest, SelectingNodes) {
  a->SetSelected(true);
  b->SetSelected(true);
  EXPECT_EQ(Names(nodes.Selection()), (Texts{"A", "B"}));
  EXPECT_TRUE(a->GetState(nsSelected));
  EXPECT_EQ(a->GetNextSelected(), b);
  nodes.SelectNode(a, TSelectMode::Toggle);
  EXPECT_EQ(Names(nodes.Selection()), (Texts{"B"}));
  EXPECT_FALSE(a->GetState(nsSelected));
  EXPECT_EQ(tree.Log, (Texts{"Change A", "Change B", "Change A"}));

  tree.RefuseChange = true;
  c->SetSelected(true);
  EXPECT_FALSE(c->Selected());
  tree.RefuseChange = false;

  tree.Log.clear();
  nodes.ClearSelection();
  EXPECT_EQ(nodes.SelectionCount(), 0);
  EXPECT_FALSE(b->GetState(nsSelected));
  EXPECT_EQ(tree.Log, (Texts{"Change -"}));
  tree.Log.clear();
  nodes.ClearSelection();  // nothing selected: no notification
  EXPECT_TRUE(tree.Log.empty());
}

TEST_F(TreeTest, LevelConstraint) {
  tree.Options.Include(toLevelSelectConstraint);
  a->SetSelected(true);  // before the first caret move the level is -1
  EXPECT_FALSE(a->Selected());
  nodes.CaretChanged(nullptr, a1);
  EXPECT_EQ(nodes.SelectionLevel(), 1);
  a2->SetSelected(true);
  b->SetSelected(true);
  EXPECT_EQ(Names(nodes.Selection()), (Texts{"A1", "A2"}));
  nodes.CaretChanged(a1, c1);
  EXPECT_EQ(Names(nodes.Selection()), (Texts{"A2", "C1"}));
}

TEST_F(TreeTest, Ranges) {
  a->Expand(false);
  a2->SetSelected(true);
  tree.Log.clear();
  nodes.SelectRange(c, a1, false);  // visible nodes A1 .. C; A2 was selected already
  EXPECT_EQ(Names(nodes.Selection()), (Texts{"A2", "A1", "B", "C"}));
  EXPECT_EQ(tree.Log, (Texts{"Change C"}));
  nodes.SelectRange(a, a, false);
  EXPECT_EQ(Names(nodes.Selection()), (Texts{"A"}));
  nodes.SelectRange(c, c, true);
  EXPECT_EQ(Names(nodes.Selection()), (Texts{"A", "C"}));

  tree.Log.clear();
  nodes.ToggleRange(c, a);  // strictly between: B, A2, A1
  EXPECT_EQ(Names(nodes.Selection()), (Texts{"A", "C", "B", "A2", "A1"}));
  EXPECT_EQ(tree.Log, (Texts{"Change A"}));
  nodes.ToggleRange(a, a2);
  EXPECT_EQ(Names(nodes.Selection()), (Texts{"A", "C", "B", "A2"}));
}

// --- sorting ----------------------------------------------------------------------

TEST(TreeSort, WindowAndChildrenKeepOneOrder) {
  struct Case {
    TSortType sortType;
    bool handler;
    Texts expected;
  };
  const Case cases[] = {
      {stText, false, {"alpha", "beta", "Beta", "Gamma"}},
      {stData, false, {"beta", "Gamma", "Beta", "alpha"}},
      {stBoth, false, {"alpha", "beta", "Beta", "Gamma"}},
      {stText, true, {"beta", "alpha", "Gamma", "Beta"}},
  };
  for (const Case& c : cases) {
    TFakeTreeView tree;
    TTreeExNodes& nodes = tree.Items();
    const std::pair<const char*, int> items[] = {{"Gamma", 2}, {"Beta", 3}, {"beta", 1}, {"alpha", 4}};
    for (auto [text, data] : items) nodes.Add(nullptr, text)->SetData(data);
    if (c.handler)  // reverse by text, case-sensitive
      tree.OnCompare = [](TTreeExNode* x, TTreeExNode* y, std::intptr_t) { return y->Text().compare(x->Text()); };
    tree.SortType = c.sortType;
    tree.AlphaSort();
    EXPECT_EQ(tree.WindowOrder(), c.expected) << c.sortType;
    Texts children;
    for (TTreeExNode* n = nodes.GetFirstNode(); n; n = n->GetNextSibling()) children.push_back(n->Text());
    EXPECT_EQ(children, c.expected);
  }
}

// Namesakes keep the order they came in when sorted by text, and go by
// their data when sorted by both.
TEST(TreeSort, NamesakesStayInOrderOrGoByData) {
  const std::pair<TSortType, Texts> cases[] = {
      {stText, {"Adams 9", "smith 2", "Smith 3", "Smith 1"}},
      {stBoth, {"Adams 9", "smith 2", "Smith 1", "Smith 3"}},
  };
  for (const auto& [sortType, expected] : cases) {
    TFakeTreeView tree;
    const std::pair<const char*, int> items[] = {{"Smith", 3}, {"Adams", 9}, {"Smith", 1}, {"smith", 2}};
    for (auto [text, data] : items) tree.Items().Add(nullptr, text)->SetData(data);
    tree.SortType = sortType;
    tree.AlphaSort();
    Texts children;
    for (TTreeExNode* n = tree.Items().GetFirstNode(); n; n = n->GetNextSibling())
      children.push_back(n->Text() + " " + std::to_string(n->Data()));
    EXPECT_EQ(children, expected) << sortType;
  }
}

TEST(TreeSort, RenamingResortsTheSiblings) {
  TFakeTreeView tree;
  TTreeExNodes& nodes = tree.Items();
  tree.SortType = stText;
  TTreeExNode* top = nodes.Add(nullptr, "Top");
  TTreeExNode* x = nodes.AddChild(top, "x");
  nodes.AddChild(top, "m");
  x->SetText("a");
  EXPECT_EQ(tree.WindowOrder(top->ItemId()), (Texts{"a", "m"}));
  EXPECT_EQ(top->GetFirstChild(), x);
  EXPECT_TRUE(top->CustomSort([](TTreeExNode* p, TTreeExNode* q, std::intptr_t data) {
    return data * p->Text().compare(q->Text());
  }, -1));
  EXPECT_EQ(tree.WindowOrder(top->ItemId()), (Texts{"m", "a"}));
}

// --- colour and font -----------------------------------------------------------------

TEST_F(TreeTest, OwnColourAndFont) {
  EXPECT_EQ(a->Color(), tree.Color);
  a->SetColor(0x0000FF);
  EXPECT_FALSE(a->ParentColor());
  EXPECT_EQ(a->Color(), 0x0000FF);
  EXPECT_TRUE(a->ParentFont());
  EXPECT_EQ(a->Font(), tree.Font);  // read without one: a copy of the tree's
  EXPECT_TRUE(a->ParentFont());
  TTreeExFont bold = a->Font();
  bold.Style = 1;
  const int repaints = tree.Invalidations;
  a->SetFont(bold);
  EXPECT_FALSE(a->ParentFont());
  EXPECT_GT(tree.Invalidations, repaints);
  a->SetParentFont(true);
  EXPECT_FALSE(a->HasOwnFont());
}

// --- the "Data" stream ---------------------------------------------------------------

std::string Bytes(TTreeExNodes& nodes) {
  TMemoryStream stream;
  nodes.WriteData(stream);
  return std::string(static_cast<const char*>(stream.Memory()), std::size_t(stream.Size()));
}

void Read(TTreeExNodes& nodes, const std::string& bytes) {
  TMemoryStream stream;
  stream.Write(bytes.data(), int(bytes.size()));
  stream.SetPosition(0);
  nodes.ReadData(stream);
}

TEST(TreeStream, AnEmptyTreeWritesFiveBytesAndNeedsNoData) {
  TFakeTreeView tree;
  EXPECT_EQ(Bytes(tree.Items()), std::string("\0\0\0\0\0", 5));
  EXPECT_FALSE(tree.Items().HasData(nullptr));
  tree.Items().SetTopCheckType(ctCheckBox);
  EXPECT_TRUE(tree.Items().HasData(nullptr));
}

// The bytes themselves, field by field at their offsets: form resources
// carry this layout, so a writer and reader that agreed on a wrong offset
// must not pass.
TEST(TreeStream, GoldenBytesPinTheLayout) {
  auto put = [](std::string& r, std::size_t at, std::int32_t v) {
    for (int i = 0; i < 4; ++i) r[at + std::size_t(i)] = char(std::uint32_t(v) >> (8 * i));
  };
  TFakeTreeView tree;
  TTreeExNodes& nodes = tree.Items();
  nodes.SetTopCheckType(ctNone);
  TTreeExNode* top = nodes.Add(nullptr, "Ab");
  TTreeExNode* child = nodes.AddChild(top, "c");
  top->SetImageIndex(3);
  top->SetSelectedIndex(4);
  top->SetOverlayIndex(2);
  top->SetData(-77);
  top->SetColor(0x123456);
  top->SetFont(TTreeExFont{-13, "Arial", 2, 1 | 4, 0x00FF00});
  top->Expand(false);
  child->SetData(0x01020304);

  std::string want("\0\x01\0\0\0", 5);  // no check type, one top-level node
  std::string a(88 + 2, '\0');
  put(a, 0, 3);
  put(a, 4, 4);
  put(a, 8, top->StateIndex());
  put(a, 12, 2);
  put(a, 16, top->Integral());
  a[22] = 1;  // check enabled
  a[23] = 1;  // expanded
  put(a, 25, -77);
  put(a, 29, 1);  // one child record follows
  put(a, 33, 0x123456);
  put(a, 43, -13);
  a[47] = 2;
  a[48] = 5;
  a[50] = 5;
  a.replace(51, 5, "Arial");
  put(a, 83, 0x00FF00);
  a[87] = 2;
  a.replace(88, 2, "Ab");
  std::string c(88 + 1, '\0');
  put(c, 0, child->ImageIndex());
  put(c, 4, child->SelectedIndex());
  put(c, 8, child->StateIndex());
  put(c, 12, child->OverlayIndex());
  put(c, 16, child->Integral());
  c[22] = 1;
  put(c, 25, 0x01020304);
  c[37] = 1;  // the parent's colour
  c[38] = 1;  // and font: the font fields stay empty
  c[87] = 1;
  c[88] = 'c';
  for (const std::string* r : {&a, &c}) {
    std::string length(4, '\0');
    put(length, 0, std::int32_t(r->size()));
    want += length + *r;
  }
  EXPECT_EQ(Bytes(nodes), want);

  TFakeTreeView copy;
  Read(copy.Items(), want);
  ASSERT_EQ(copy.Items().Count(), 2);
  EXPECT_EQ(copy.Items().Item(0)->Font(), (TTreeExFont{-13, "Arial", 2, 5, 0x00FF00}));
  EXPECT_EQ(copy.Items().Item(1)->Data(), 0x01020304);
  EXPECT_EQ(Bytes(copy.Items()), want);
}

TEST(TreeStream, HasDataAgainstAnAncestor) {
  TFakeTreeView tree, ancestor;
  tree.Items().Add(nullptr, "A");
  ancestor.Items().Add(nullptr, "A");
  EXPECT_FALSE(tree.Items().HasData(&ancestor.Items()));
  ancestor.Items().GetFirstNode()->SetData(1);
  EXPECT_TRUE(tree.Items().HasData(&ancestor.Items()));
  ancestor.Items().Add(nullptr, "B");
  EXPECT_TRUE(tree.Items().HasData(&ancestor.Items()));
}

TEST_F(CheckTest, RoundTripKeepsEveryField) {
  nodes.SetTopCheckType(ctCheckBox);
  a->SetCheckType(ctTriState);
  a1->SetCheckType(ctRadio);
  a1b->SetCheckState(ckChecked);
  c->SetCheckState(ckChecked);
  b->SetCheckEnabled(false);
  a->SetImageIndex(3);
  a->SetSelectedIndex(4);
  a2->SetOverlayIndex(1);
  a2->SetIntegral(2);
  b->SetData(-77);
  b->SetColor(0x123456);
  TTreeExFont font{-13, "Courier New", 2, 1 | 4, 0x00FF00};
  c1->SetFont(font);
  c1->SetText(std::string(300, 'z'));
  a->Expand(false);
  a1->Expand(false);
  nodes.SelectNode(b, TSelectMode::Select);
  const std::string bytes = Bytes(nodes);

  TFakeTreeView copy;
  copy.Options.Include(toCheckSupport);
  Read(copy.Items(), bytes);
  EXPECT_EQ(Bytes(copy.Items()), bytes);
  TTreeExNodes& n = copy.Items();
  ASSERT_EQ(n.Count(), 8);
  EXPECT_EQ(n.TopCheckType(), ctCheckBox);
  EXPECT_EQ(n.Item(0)->ImageIndex(), 3);
  EXPECT_EQ(n.Item(0)->SelectedIndex(), 4);
  EXPECT_TRUE(n.Item(0)->Expanded());
  EXPECT_TRUE(n.Item(1)->Expanded());
  EXPECT_EQ(n.Item(3)->CheckState(), ckChecked);
  EXPECT_EQ(n.Item(3)->StateIndex(), cmRadioChecked);
  EXPECT_EQ(n.Item(4)->Integral(), 2);
  EXPECT_EQ(n.Item(4)->OverlayIndex(), 1);
  EXPECT_EQ(n.Item(5)->Data(), -77);
  EXPECT_EQ(n.Item(5)->Color(), 0x123456);
  EXPECT_FALSE(n.Item(5)->CheckEnabled());
  EXPECT_EQ(n.Item(5)->StateIndex(), cmBoxDisabled);
  EXPECT_EQ(Names(n.Selection()), (Texts{"B"}));
  EXPECT_EQ(n.Item(6)->CheckState(), ckChecked);
  EXPECT_FALSE(n.Item(7)->ParentFont());
  EXPECT_EQ(n.Item(7)->Font(), font);
  EXPECT_EQ(n.Item(7)->Text(), std::string(255, 'z'));  // a longer text is cut
  EXPECT_TRUE(copy.RedrawOn);
  EXPECT_EQ(n.UpdateCount(), 0);
}

TEST_F(TreeTest, AssignCopiesTheWholeTree) {
  TFakeTreeView copy;
  copy.Items().Add(nullptr, "old");
  copy.Items().Assign(&nodes);
  EXPECT_EQ(Bytes(copy.Items()), Bytes(nodes));
  EXPECT_EQ(copy.WindowOrder(), (Texts{"A", "B", "C"}));
}

TEST_F(TreeTest, ADamagedStreamRaisesAndLeavesTheTree) {
  const std::string good = Bytes(nodes);
  auto patched = [&](std::size_t at, std::int32_t value) {
    std::string s = good;
    for (int i = 0; i < 4; ++i) s[at + i] = char(std::uint32_t(value) >> (8 * i));
    return s;
  };
  const std::size_t firstRecord = 5;  // its length, then its bytes
  std::vector<std::pair<const char*, std::string>> cases = {
      {"record length below the header", patched(firstRecord, 87)},
      {"record length beyond the largest", patched(firstRecord, 344)},
      {"negative top count", patched(1, -1)},
      {"negative child count", patched(firstRecord + 4 + 29, -5)},
      {"more children than records", patched(firstRecord + 4 + 29, 1000)},
  };
  std::string textTooLong = good;
  textTooLong[firstRecord + 4 + 87] = char(200);
  cases.emplace_back("text longer than its record", textTooLong);
  for (std::size_t cut : {std::size_t(0), std::size_t(3), std::size_t(5), std::size_t(40), good.size() - 1})
    cases.emplace_back("cut short", good.substr(0, cut));

  for (const auto& [name, bytes] : cases) {
    tree.Log.clear();
    EXPECT_THROW(Read(nodes, bytes), EReadError) << name;
    EXPECT_EQ(Bytes(nodes), good) << name;
    EXPECT_EQ(nodes.UpdateCount(), 0) << name;
    EXPECT_TRUE(tree.RedrawOn) << name;
  }
}

class TTreeHolder : public TComponent {
  CLASSLIB_CLASS(TTreeHolder, TComponent)

 public:
  explicit TTreeHolder(TComponent* owner) : TComponent(owner) {}
  TTreeExNodes* GetItems() const { return &tree.Items(); }
  void SetItems(TTreeExNodes* value) { tree.Items().Assign(value); }
  mutable TFakeTreeView tree;
};

}  // namespace
CLASSLIB_DESCRIBE(TTreeHolder, c) { c.Property("Items", &TTreeHolder::GetItems, &TTreeHolder::SetItems); }
namespace {

// A tree in a form resource: its nodes as the collection's "Data".
TEST(TreeStream, NodesComeFromAFormResource) {
  TFakeTreeView source;
  source.Items().SetTopCheckType(ctCheckBox);
  source.Items().AddChild(source.Items().Add(nullptr, "Letters"), "Adams");
  std::string hex;
  for (unsigned char b : Bytes(source.Items())) hex += IntToHex(b, 2);
  TTreeHolder holder(nullptr);
  ReadComponentText(&holder, "TTreeHolder Holder {\n  Items {\n    Data = <" + hex + ">\n  }\n}\n");
  ASSERT_EQ(holder.tree.Items().Count(), 2);
  EXPECT_EQ(holder.tree.Items().Item(1)->Text(), "Adams");
  EXPECT_EQ(holder.tree.Items().TopCheckType(), ctCheckBox);
}

TEST(TreeStream, DeepTreesNeedNoDeepStack) {
  TFakeTreeView tree;
  TTreeExNode* node = nullptr;
  for (int i = 0; i < 3000; ++i) node = tree.Items().AddChild(node, "n");
  const std::string bytes = Bytes(tree.Items());
  TFakeTreeView copy;
  Read(copy.Items(), bytes);
  EXPECT_EQ(copy.Items().Count(), 3000);
  EXPECT_EQ(copy.Items().Item(2999)->Level(), 2999);
}

}  // namespace
}  // namespace dialora
