#include "classlib/Components.h"

#include <gtest/gtest.h>

#include "TestComponents.h"

namespace classlib_test {
namespace {

// Records its own destruction and the notifications it receives.
class TProbe : public TComponent {
 public:
  TProbe(TComponent* owner, std::vector<std::string>* log) : TComponent(owner), log_(log) {}
  ~TProbe() override { log_->push_back("free " + GetName()); }
  void Notification(TComponent* c, TOperation op) override {
    TComponent::Notification(c, op);
    if (op == opRemove && c != this) log_->push_back(GetName() + " sees " + c->GetName() + " go");
  }

 private:
  std::vector<std::string>* log_;
};

TEST(Component, OwnerKeepsOrderFindsNamesAndFreesLastFirst) {
  std::vector<std::string> log;
  auto* owner = new TProbe(nullptr, &log);
  owner->SetName("Owner");
  auto* a = new TProbe(owner, &log);
  a->SetName("Alpha");
  auto* b = new TProbe(owner, &log);
  b->SetName("Beta");
  ASSERT_EQ(owner->ComponentCount(), 2);
  EXPECT_EQ(owner->Components(0), a);
  EXPECT_EQ(b->ComponentIndex(), 1);
  EXPECT_EQ(owner->FindComponent("ALPHA"), a);
  EXPECT_EQ(owner->FindComponent("Gamma"), nullptr);
  EXPECT_EQ(a->GetName(), "Alpha");
  EXPECT_THROW(owner->Components(2), EListError);
  b->SetComponentIndex(0);
  EXPECT_EQ(owner->Components(0), b);
  b->SetComponentIndex(1);

  // The owner's own destructor runs first; what it owns goes last first.
  owner->Free();
  EXPECT_EQ(log, (std::vector<std::string>{"free Owner", "free Beta", "free Alpha"}));
}

TEST(Component, NamesAreIdentifiersUniqueWithoutRegardToCase) {
  TComponent owner(nullptr);
  auto* a = new TComponent(&owner);
  a->SetName("Button1");
  auto* b = new TComponent(&owner);
  EXPECT_THROW(b->SetName("BUTTON1"), EComponentError);
  EXPECT_EQ(b->GetName(), "");
  try {
    b->SetName("button1");
  } catch (const EComponentError& e) {
    EXPECT_EQ(e.Message, "A component named button1 already exists");
  }
  for (const char* bad : {"1abc", "a b", "a.b", "ä"}) EXPECT_THROW(b->SetName(bad), EComponentError) << bad;
  a->SetName("BUTTON1");  // the same component may change its case
  EXPECT_EQ(a->GetName(), "BUTTON1");
  b->SetName("_b2");
  b->SetName("");
  EXPECT_EQ(owner.FindComponent(""), nullptr);
}

TEST(Component, FreeNotificationClearsReferences) {
  TTestForm form1(nullptr);
  TTestForm form2(nullptr);
  auto* user = new TTestControl(&form1);
  auto* sameOwner = new TTestControl(&form1);
  auto* otherOwner = new TTestControl(&form2);
  user->SetBuddy(otherOwner);
  delete otherOwner;
  EXPECT_EQ(user->GetBuddy(), nullptr);
  user->SetBuddy(sameOwner);
  sameOwner->Free();
  EXPECT_EQ(user->GetBuddy(), nullptr);
  // A component freed first no longer sends anything to its partner.
  auto* partner = new TTestControl(&form2);
  partner->SetBuddy(user);
  user->Free();
  EXPECT_EQ(partner->GetBuddy(), nullptr);
  partner->Free();
}

TEST(Component, DestroyingStateReachesOwnedComponents) {
  struct TWatch : TComponent {
    using TComponent::TComponent;
    bool* seen = nullptr;
    ~TWatch() override { *seen = ComponentState.Contains(csDestroying); }
  };
  bool seen = false;
  auto* owner = new TComponent(nullptr);
  auto* w = new TWatch(owner);
  w->seen = &seen;
  owner->Free();
  EXPECT_TRUE(seen);
}

TEST(Persistent, AssignFallsBackToTheCannotAssignError) {
  TTestFont a;
  TTestFont b;
  b.Name = "Tahoma";
  b.Style = TTestFontStyles{fsBold};
  a.Assign(&b);
  EXPECT_EQ(a.Name, "Tahoma");
  EXPECT_EQ(a.Style, TTestFontStyles{fsBold});
  TTestTimer timer(nullptr);
  try {
    a.Assign(&timer);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message, "Cannot assign a TTestTimer to a TTestFont");
  }
  EXPECT_THROW(a.Assign(nullptr), EConvertError);
}

class TCountingCollection : public TCollection {
 public:
  TCountingCollection() : TCollection(TTestColumn::StaticClass()) {}
  std::vector<TCollectionItem*> updates;

 protected:
  void Update(TCollectionItem* item) override { updates.push_back(item); }
};

TEST(Collection, ItemsIndexesIdsAndUpdates) {
  TCountingCollection c;
  auto* first = c.AddItem<TTestColumn>();
  auto* second = c.AddItem<TTestColumn>();
  auto* third = static_cast<TTestColumn*>(c.Insert(0));
  EXPECT_EQ(c.Count(), 3);
  EXPECT_EQ(c.GetItem(0), third);
  EXPECT_EQ(first->GetIndex(), 1);
  EXPECT_EQ(third->ID(), 2);
  EXPECT_EQ(c.FindItemID(1), second);
  EXPECT_EQ(first->GetCollection(), &c);
  EXPECT_EQ(first->DisplayName(), "TTestColumn");
  first->Caption = "Name";
  EXPECT_EQ(first->DisplayName(), "Name");
  second->SetIndex(0);
  EXPECT_EQ(c.ItemAs<TTestColumn>(0), second);
  EXPECT_THROW(c.GetItem(3), EListError);

  c.updates.clear();
  c.BeginUpdate();
  c.Delete(0);
  c.Add();
  EXPECT_TRUE(c.updates.empty());
  c.EndUpdate();
  EXPECT_EQ(c.updates, std::vector<TCollectionItem*>{nullptr});
  c.Clear();
  EXPECT_EQ(c.Count(), 0);
}

TEST(Collection, AssignCopiesItemsThatCanAssign) {
  TCollection fonts(TTestColumn::StaticClass());
  TCollection copy(TTestColumn::StaticClass());
  fonts.Add();
  // Columns do not know how to copy themselves: the error reaches the caller.
  EXPECT_THROW(copy.Assign(&fonts), EConvertError);
  EXPECT_EQ(copy.UpdateCount(), 0);
}

}  // namespace
}  // namespace classlib_test
