#include "ab_Search.h"

#include <classlib/SysUtils.h>

#include "ab_CategoryObj.h"
#include "gen_misc.h"
#include "gen_strings.h"

namespace dialora {

using namespace classlib;

void TSearchList::SelectEntry(TEntry* entry) {
  for (int node = 0; node < NodeCount(); ++node) {
    if (Nodes[node].Entry == entry && !Nodes[node].Link) {
      Selected = node;
      return;
    }
  }
}

bool IsWordLetter(char c) {
  const auto u = static_cast<unsigned char>(c);
  if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')) return true;
  if (u < 0x80) return false;
  // Letters without a case of their own (sharp s, y diaeresis, the ordinal
  // indicators) are letters too.
  if (u == 0xDF || u == 0xFF || u == 0xAA || u == 0xBA || u == 0x83) return true;
  const std::string one(1, c);
  return AnsiUpperCase(one) != AnsiLowerCase(one);
}

bool ContainsPattern(const std::string& text, const std::string& pattern, bool wholeWords) {
  if (pattern.empty()) return false;
  for (std::size_t at = text.find(pattern); at != std::string::npos; at = text.find(pattern, at + 1)) {
    if (!wholeWords) return true;
    const std::size_t end = at + pattern.size();
    // A later occurrence may stand alone where the first one is inside a word.
    if ((at == 0 || !IsWordLetter(text[at - 1])) && (end >= text.size() || !IsWordLetter(text[end])))
      return true;
  }
  return false;
}

std::string BuildFindHistory(const std::string& pattern, const std::vector<std::string>& earlier,
                             int maxCount) {
  if (pattern.empty()) return "";
  std::string history = AnsiQuotedStr(pattern, '"');
  const int n = std::min<int>(maxCount, static_cast<int>(earlier.size()));
  for (int i = 0; i < n; ++i)
    if (earlier[i] != pattern) history += "|" + AnsiQuotedStr(earlier[i], '"');
  return history;
}

std::string StoredFindHistory(const std::string& history) {
  return history.empty() ? history : "\"" + history + "\"";
}

std::vector<std::string> SplitFindHistory(const std::string& history) {
  TStringList items;
  SetDelimitedText(items, history, '|');
  std::vector<std::string> result;
  for (int i = 0; i < items.Count(); ++i) result.push_back(items.Strings(i));
  return result;
}

void TEntrySearch::Prepare() {
  PreparedPattern = FindOptions.MatchCase ? FindOptions.Text : AnsiLowerCase(FindOptions.Text);
  SearchFieldSet = StrToFieldSet(FindOptions.FieldSet);
}

bool TEntrySearch::TestEntryFields(const TEntry* entry) const {
  if (!FindOptions.AllCategories) {
    const TCategory* category = CategoryList ? CategoryList->FindCategory(entry->CategoryID) : nullptr;
    if (!category || !category->Selected) return false;
  }
  // The thirty text fields and the memo; custom fields, category, dates and
  // the linked file are not searched.
  for (int field = 0; field <= fiMemo; ++field) {
    if (!FindOptions.AllFields && !SearchFieldSet.Contains(field)) continue;
    const std::string text = FindOptions.MatchCase ? entry->GetField(field) : AnsiLowerCase(entry->GetField(field));
    if (ContainsPattern(text, PreparedPattern, FindOptions.WholeWordsOnly)) return true;
  }
  return false;
}

bool TEntrySearch::TestEntry(const TEntry* entry) const {
  if (!entry) return false;
  try {
    return TestEntryFields(entry);
  } catch (const Exception& e) {
    ShowRecordsMessage(e.Message, TMessageKind::Error, TMessageButtons::OK);
  } catch (const std::exception& e) {
    ShowRecordsMessage(e.what(), TMessageKind::Error, TMessageButtons::OK);
  }
  return false;
}

int TEntrySearch::NextSearchNode(int node) const {
  const int count = Tree.NodeCount();
  for (int next = node + 1; next < count; ++next)
    if (Tree.NodeEntry(next)) return next;
  return FindOptions.Wrap && count > 0 ? 0 : -1;
}

namespace {
class TBusyScope {
 public:
  explicit TBusyScope(TSearchTree& tree) : tree_(tree) { tree_.SearchBusy(true); }
  ~TBusyScope() { tree_.SearchBusy(false); }
  TBusyScope(const TBusyScope&) = delete;
  TBusyScope& operator=(const TBusyScope&) = delete;

 private:
  TSearchTree& tree_;
};
}  // namespace

bool TEntrySearch::FindNextMatch() {
  if (FindOptions.Text.empty() || Tree.NodeCount() == 0) return false;
  int node = Tree.SelectedNode();
  bool moveOn = !FindOptions.FindPending;
  if (FindOptions.FindPending && FindOptions.EntireScope) node = 0;
  if (node < 0 || node >= Tree.NodeCount()) {
    node = 0;
    moveOn = false;
  }
  {
    TBusyScope busy(Tree);
    if (moveOn) node = NextSearchNode(node);
    int firstTested = -1;
    for (int step = 0; node >= 0 && node < Tree.NodeCount() && step <= Tree.NodeCount(); ++step) {
      TEntry* entry = Tree.NodeEntry(node);
      if (entry && !Tree.IsLinkNode(node)) {
        // Wrapped round to where it began: every address has had its test.
        if (node == firstTested) break;
        if (firstTested < 0) firstTested = node;
        if (TestEntry(entry)) {
          Tree.SelectEntry(entry);
          FindOptions.FindPending = false;
          return true;
        }
      }
      Tree.ProcessMessages();
      node = NextSearchNode(node);
    }
  }
  ShowRecordsMessage("Pattern not found: \"" + FindOptions.Text + "\"", TMessageKind::Information,
                     TMessageButtons::OK);
  return false;
}

}  // namespace dialora
