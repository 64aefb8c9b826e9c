// The address book's search: which addresses match a pattern under the find
// options, and the walk over the letter tree from the selected node on. It
// needs no window: the tree is seen through TSearchTree, which the main
// window implements over its tree view and a test over a plain list.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <classlib/Classes.h>

#include "ab_Info.h"
#include "ab_entry.h"

namespace dialora {

// The tree in its flat order: letter nodes carry no address; an address with
// a link name has a second node under that name's letter, its link node.
class TSearchTree {
 public:
  virtual ~TSearchTree() = default;
  virtual int NodeCount() const = 0;
  virtual TEntry* NodeEntry(int node) const = 0;
  virtual bool IsLinkNode(int node) const = 0;
  virtual int SelectedNode() const = 0;  // -1 without a selection
  // Selects the address's own node.
  virtual void SelectEntry(TEntry* entry) = 0;
  // Between two nodes: the window stays responsive while a long search runs.
  virtual void ProcessMessages() {}
  // Around the whole search: hourglass and the find buttons disabled, and the
  // book-changing commands refused while messages are processed.
  virtual void SearchBusy(bool busy) { (void)busy; }
};

// The tree as a list: what the tests search, and a plain book without letters.
class TSearchList : public TSearchTree {
 public:
  struct TNode {
    TEntry* Entry = nullptr;
    bool Link = false;
  };
  std::vector<TNode> Nodes;
  int Selected = -1;
  int NodeCount() const override { return static_cast<int>(Nodes.size()); }
  TEntry* NodeEntry(int node) const override { return Nodes[node].Entry; }
  bool IsLinkNode(int node) const override { return Nodes[node].Link; }
  int SelectedNode() const override { return Selected; }
  void SelectEntry(TEntry* entry) override;
};

// A letter by the case test of the system's code page: what the whole-word
// rule takes for part of a word.
bool IsWordLetter(char c);

// Whether `text` contains `pattern`; with wholeWords, at one occurrence at
// least that touches no letter on either side.
bool ContainsPattern(const std::string& text, const std::string& pattern, bool wholeWords);

// The history after a search for `pattern`: the pattern first, then the
// first maxCount earlier items that differ from it, each quoted, bar-joined.
std::string BuildFindHistory(const std::string& pattern, const std::vector<std::string>& earlier,
                             int maxCount);
// The history as the settings file stores it: the file's reader takes one
// pair of quotes off a value that starts and ends with one, as a history does.
std::string StoredFindHistory(const std::string& history);
// The items of a stored history, quotes removed, newest first.
std::vector<std::string> SplitFindHistory(const std::string& history);

class TEntrySearch {
 public:
  TEntrySearch(TFindOptions& options, TSearchTree& tree) : FindOptions(options), Tree(tree) {}

  TFindOptions& FindOptions;
  TSearchTree& Tree;
  // Built from the options by Prepare: the pattern as compared, and the fields searched.
  std::string PreparedPattern;
  TFieldSet SearchFieldSet;

  void Prepare();
  bool TestEntry(const TEntry* entry) const;
  // The next node that carries an address, wrapping when so set; -1 at the end.
  int NextSearchNode(int node) const;
  // Selects the next matching address; "Pattern not found" when there is none.
  bool FindNextMatch();

 private:
  bool TestEntryFields(const TEntry* entry) const;
};

}  // namespace dialora
