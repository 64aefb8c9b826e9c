#include <gtest/gtest.h>

#include <memory>

#include "classlib/Classes.h"

namespace classlib {
namespace {

std::string Joined(const TStrings& list) {
  std::string r;
  for (int i = 0; i < list.Count(); ++i) r += (i ? "|" : "") + list[i];
  return r;
}

void* P(std::intptr_t v) { return reinterpret_cast<void*>(v); }

TEST(List, IndexesAreCheckedWithTheClassLibraryMessages) {
  TList list;
  list.Add(P(1));
  list.Add(P(2));
  list.Insert(2, P(3));  // Insert allows Count
  EXPECT_EQ(list.Count(), 3);
  struct Case {
    std::function<void()> call;
    const char* message;
  };
  const Case cases[] = {
      {[&] { list.Get(3); }, "List index out of bounds (3)"},
      {[&] { list.Get(-1); }, "List index out of bounds (-1)"},
      {[&] { list.Insert(4, nullptr); }, "List index out of bounds (4)"},
      {[&] { list.Delete(3); }, "List index out of bounds (3)"},
      {[&] { list.Exchange(0, 5); }, "List index out of bounds (5)"},
      {[&] { list.SetCapacity(2); }, "List capacity out of bounds (2)"},
      {[&] { list.SetCapacity(134217729); }, "List capacity out of bounds (134217729)"},
      {[&] { list.SetCount(-1); }, "List count out of bounds (-1)"},
  };
  for (const Case& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const EListError& e) {
      EXPECT_EQ(e.Message, c.message);
    }
  }
  EXPECT_EQ(list.Count(), 3);
}

TEST(List, EditingOperations) {
  TList list;
  for (int i = 1; i <= 5; ++i) list.Add(P(i));
  list.Move(0, 4);  // 2 3 4 5 1
  list.Exchange(0, 1);  // 3 2 4 5 1
  EXPECT_EQ(list.Remove(P(4)), 2);  // 3 2 5 1
  EXPECT_EQ(list.Remove(P(9)), -1);
  list.Put(1, nullptr);
  list.SetCount(6);  // 3 nil 5 1 nil nil
  list.Pack();
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.First(), P(3));
  EXPECT_EQ(list.Items(1), P(5));
  EXPECT_EQ(list.Last(), P(1));
  EXPECT_EQ(list.IndexOf(P(5)), 1);
  list.Sort([](void* a, void* b) {
    return static_cast<int>(reinterpret_cast<std::intptr_t>(a) - reinterpret_cast<std::intptr_t>(b));
  });
  EXPECT_EQ(list.List(), (std::vector<void*>{P(1), P(3), P(5)}));
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Capacity(), 0);
}

TEST(List, SortIsStableAndSurvivesAnInconsistentCompare) {
  TList list;
  for (int i = 0; i < 100; ++i) list.Add(P(1000 + (i % 3) * 100 + i));  // key = hundreds digit
  list.Sort([](void* a, void* b) {
    return static_cast<int>(reinterpret_cast<std::intptr_t>(a) / 100 - reinterpret_cast<std::intptr_t>(b) / 100);
  });
  for (int i = 1; i < list.Count(); ++i)
    EXPECT_LT(reinterpret_cast<std::intptr_t>(list.Get(i - 1)), reinterpret_cast<std::intptr_t>(list.Get(i)));
  int calls = 0;
  list.Sort([&](void*, void*) { return (++calls % 3) - 1; });
  EXPECT_EQ(list.Count(), 100);
}

class TCounted : public TObject {
 public:
  explicit TCounted(int& alive) : alive_(alive) { ++alive_; }
  ~TCounted() override { --alive_; }

 private:
  int& alive_;
};

TEST(ObjectList, FreesWhatLeavesItUnlessExtracted) {
  int alive = 0;
  {
    TObjectList list;
    auto* a = new TCounted(alive);
    auto* b = new TCounted(alive);
    list.Add(a);
    list.Add(b);
    list.Add(new TCounted(alive));
    list.Delete(0);
    EXPECT_EQ(alive, 2);
    TObject* out = list.Extract(b);
    EXPECT_EQ(out, b);
    EXPECT_EQ(alive, 2);
    delete out;
    EXPECT_EQ(alive, 1);
  }
  EXPECT_EQ(alive, 0);
  TObjectList notOwning(false);
  TCounted kept(alive);
  notOwning.Add(&kept);
  notOwning.Clear();
  EXPECT_EQ(alive, 1);
}

TEST(StringList, UnsortedKeepsOrderAndDuplicatesAndFindsWithoutCase) {
  TStringList list;
  list.Add("beta");
  list.Add("Alpha");
  list.Add("beta");
  EXPECT_EQ(Joined(list), "beta|Alpha|beta");
  EXPECT_EQ(list.IndexOf("ALPHA"), 1);
  EXPECT_EQ(list.IndexOf("\xC4rger"), -1);
  list.Add("\xE4rger");
  EXPECT_EQ(list.IndexOf("\xC4RGER"), 3);  // locale-aware, not just A-Z
  list.SetCaseSensitive(true);
  EXPECT_EQ(list.IndexOf("ALPHA"), -1);
  EXPECT_THROW(list.Get(4), EStringListError);
  EXPECT_THROW(list.Get(4), EListError);
}

TEST(StringList, SortedListObeysDuplicates) {
  TStringList list;
  list.SetSorted(true);
  for (const char* s : {"pear", "Apple", "fig", "apple"}) list.Add(s);
  EXPECT_EQ(Joined(list), "Apple|fig|pear");  // dupIgnore, without regard to case
  int index = -1;
  EXPECT_TRUE(list.Find("FIG", index));
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(list.Find("grape", index));
  EXPECT_EQ(index, 2);
  EXPECT_THROW(list.Insert(0, "x"), EStringListError);
  list.Duplicates = dupError;
  try {
    list.Add("PEAR");
    FAIL();
  } catch (const EStringListError& e) {
    EXPECT_EQ(e.Message, "String list does not allow duplicates");
  }
  list.Duplicates = dupAccept;
  list.Add("fig");
  EXPECT_EQ(Joined(list), "Apple|fig|fig|pear");
  EXPECT_EQ(list.IndexOf("Fig"), 1);
}

TEST(StringList, SettingSortedSortsStablyAndCustomSortUsesIndexes) {
  TStringList list;
  list.SetCommaText("b2,a1,B1,c,A2");
  list.SetSorted(true);
  EXPECT_EQ(Joined(list), "a1|A2|B1|b2|c");
  list.SetSorted(false);
  list.CustomSort([](TStringList* l, int a, int b) {
    return static_cast<int>(l->Get(a).size()) - static_cast<int>(l->Get(b).size());
  });
  EXPECT_EQ(Joined(list), "c|a1|A2|B1|b2");  // shortest first, equal lengths keep their order
}

TEST(StringList, ObjectsTravelWithTheirStrings) {
  TStringList list;
  TObject a, b;
  list.AddObject("one", &a);
  list.AddObject("two", &b);
  list.Move(0, 1);
  EXPECT_EQ(list.Objects(1), &a);
  list.Exchange(0, 1);
  EXPECT_EQ(list[0], "one");
  EXPECT_EQ(list.Objects(0), &a);
  EXPECT_EQ(list.IndexOfObject(&b), 1);
  list.Put(0, "uno");
  EXPECT_EQ(list.Objects(0), &a);
  TStringList copy;
  copy.Assign(&list);
  EXPECT_TRUE(copy.Equals(list));
  EXPECT_EQ(copy.Objects(1), &b);
}

TEST(StringList, OwnsObjectsFreesThem) {
  int alive = 0;
  {
    TStringList list;
    list.OwnsObjects = true;
    list.AddObject("a", new TCounted(alive));
    list.AddObject("b", new TCounted(alive));
    list.Delete(0);
    EXPECT_EQ(alive, 1);
  }
  EXPECT_EQ(alive, 0);
}

TEST(StringList, ChangeEventsFireOncePerUpdate) {
  TStringList list;
  int changing = 0, changed = 0;
  list.OnChanging = [&](TObject* sender) {
    EXPECT_EQ(sender, &list);
    ++changing;
  };
  list.OnChange = [&](TObject*) { ++changed; };
  list.Add("a");
  EXPECT_EQ(changing, 1);
  EXPECT_EQ(changed, 1);
  list.BeginUpdate();
  list.BeginUpdate();
  list.Add("b");
  list.Add("c");
  list.EndUpdate();
  EXPECT_EQ(changed, 1);
  list.EndUpdate();
  EXPECT_EQ(changing, 2);
  EXPECT_EQ(changed, 2);
  list.SetText("x\r\ny");
  EXPECT_EQ(changed, 3);
}

TEST(Strings, TextSplitsAtEveryKindOfLineBreak) {
  struct Case {
    const char* text;
    const char* lines;
  };
  const Case cases[] = {
      {"a\r\nb\r\n", "a|b"}, {"a\nb", "a|b"}, {"a\rb\r", "a|b"}, {"a\r\n\r\nb", "a||b"},
      {"\n", ""},            {"", ""},        {"a\n\rb", "a||b"},
  };
  for (const Case& c : cases) {
    TStringList list;
    list.SetText(c.text);
    EXPECT_EQ(Joined(list), c.lines) << c.text;
  }
  TStringList list;
  list.SetText("one\ntwo");
  EXPECT_EQ(list.GetText(), "one\r\ntwo\r\n");
}

TEST(Strings, DelimitedTextReadsAndWritesQuotedItems) {
  struct Case {
    const char* text;
    const char* items;
  };
  const Case cases[] = {
      {"a,b,c", "a|b|c"},
      {"  a , b ,c  ", "a|b|c"},
      {"a b,c", "a|b|c"},  // a blank ends an unquoted item
      {"\"a b\",\"say \"\"hi\"\"\"", "a b|say \"hi\""},
      {"\"x\"y,z", "x|y|z"},
      {"a,,b", "a||b"},
      {"\"open", "open"},
      {"", ""},
      {"\x01\x02" "a", "a"},
  };
  for (const Case& c : cases) {
    TStringList list;
    list.SetCommaText(c.text);
    EXPECT_EQ(Joined(list), c.items) << c.text;
  }
  TStringList list;
  list.Add("plain");
  list.Add("with blank");
  list.Add("quote\"d");
  list.Add("comma,");
  list.Add("");
  EXPECT_EQ(list.GetCommaText(), "plain,\"with blank\",\"quote\"\"d\",\"comma,\",");
  TStringList back;
  back.SetCommaText(list.GetCommaText());
  EXPECT_EQ(Joined(back), "plain|with blank|quote\"d|comma,");
  TStringList single;
  single.Add("");
  EXPECT_EQ(single.GetCommaText(), "\"\"");

  TStringList bar;
  bar.Delimiter = '|';
  bar.QuoteChar = '\'';
  bar.SetDelimitedText("'a|b'|c d|'it''s'");
  EXPECT_EQ(bar.Count(), 4);
  EXPECT_EQ(bar[0], "a|b");
  EXPECT_EQ(bar[1], "c");
  EXPECT_EQ(bar[2], "d");
  EXPECT_EQ(bar[3], "it's");
  EXPECT_EQ(bar.GetDelimitedText(), "'a|b'|c|d|'it''s'");
}

TEST(Strings, NamesAndValues) {
  TStringList list;
  list.Add("Path=C:\\a=b");
  list.Add("noequals");
  list.Add("Key=1");
  EXPECT_EQ(list.Names(0), "Path");
  EXPECT_EQ(list.Names(1), "");
  EXPECT_EQ(list.Values("PATH"), "C:\\a=b");  // a value holding "=" survives
  EXPECT_EQ(list.ValueFromIndex(0), "C:\\a=b");
  EXPECT_EQ(list.Values("missing"), "");
  EXPECT_EQ(list.IndexOfName("key"), 2);
  list.SetValue("Key", "2");
  list.SetValue("New", "x");
  EXPECT_EQ(Joined(list), "Path=C:\\a=b|noequals|Key=2|New=x");
  list.SetValue("Path", "");
  EXPECT_EQ(list.IndexOfName("Path"), -1);
  list.SetValueFromIndex(1, "3");
  EXPECT_EQ(list[1], "Key=3");
}

// A descendant that implements only the core, the way a control's item list does.
class TVectorStrings : public TStrings {
 public:
  std::vector<std::string> items;
  int updates = 0;
  std::string Get(int index) const override { return items.at(index); }
  int GetCount() const override { return static_cast<int>(items.size()); }
  void Insert(int index, const std::string& s) override { items.insert(items.begin() + index, s); }
  void Delete(int index) override { items.erase(items.begin() + index); }
  void Clear() override { items.clear(); }

 protected:
  void SetUpdateState(bool updating) override { updates += updating ? 1 : 0; }
};

TEST(Strings, TheRestIsBuiltOnTheCore) {
  TVectorStrings s;
  s.SetCommaText("a,b,c");
  s.Move(0, 2);
  EXPECT_EQ(Joined(s), "b|c|a");
  s.Exchange(0, 2);
  EXPECT_EQ(Joined(s), "a|c|b");
  s.Put(1, "x");
  EXPECT_EQ(Joined(s), "a|x|b");
  EXPECT_EQ(s.IndexOf("X"), 1);
  TStringList other;
  other.Add("z");
  s.AddStrings(other);
  EXPECT_EQ(s.GetText(), "a\r\nx\r\nb\r\nz\r\n");
  EXPECT_GE(s.updates, 1);
  TStringList copy;
  copy.Assign(&s);
  EXPECT_EQ(Joined(copy), "a|x|b|z");
}

}  // namespace
}  // namespace classlib

namespace classlib {
namespace {

TEST(StringList, DescribesItsClass) {
  TStringList list;
  EXPECT_EQ(list.ClassName(), "TStringList");
  EXPECT_TRUE(list.InheritsFrom(TStrings::StaticClass()));
  EXPECT_TRUE(list.InheritsFrom(TPersistent::StaticClass()));
  EXPECT_EQ(list.ClassParent(), &TStrings::StaticClass());
  TObjectList objects;
  EXPECT_TRUE(objects.InheritsFrom(TList::StaticClass()));
}

}  // namespace
}  // namespace classlib
