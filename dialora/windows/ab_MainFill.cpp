// The tree filled with a book's addresses already in the order its sort by
// text gives them: the window then has no thousands of names to sort after
// they are in, and the order is the one the tree's own sort would make.
#include <algorithm>
#include <array>
#include <unordered_map>

#include "ab_CategoryObj.h"
#include "ab_Chest.h"
#include "ab_Main.h"

namespace dialora {

using namespace classlib;

namespace {
constexpr char NoNameText[] = "__no data!__";
}  // namespace

int TForm_Main::EntryNodePlaces(const TEntry& entry, const std::function<TTreeExNode*(char)>& letterNode,
                                TEntryNodePlace (&places)[2]) const {
  std::string name = entry.GetDisplayName(ABOptions.FirstNameFirst);
  TTreeExNode* parent = letterNode(IndexLetterOf(name));
  if (name.empty()) name = NoNameText;
  if (!parent) {
    Application->MessageBox("Parent node not assigned in AddEntryNode for " + name, "Dialora", MB_OK);
    return 0;
  }
  places[0] = {parent, std::move(name), false};
  if (entry.LinkName.empty()) return 1;
  TTreeExNode* linkParent = letterNode(IndexLetterOf(entry.LinkName));
  if (!linkParent) return 1;
  places[1] = {linkParent, entry.LinkName + ABOptions.LinkMarker, true};
  return 2;
}

int TForm_Main::EntryImage(const TEntry& entry) const {
  return CategoryList->IconIndexOfID(entry.CategoryID) + CategoryImageOffset;
}

TTreeExNode* TForm_Main::PlaceEntryNode(TTreeExNode* parent, const std::string& text, TEntry* entry, int image,
                                        bool link) {
  TTreeExNode* node = TV->Items().AddChild(parent, text, [&](TTreeExNode& n) {
    n.SetData(reinterpret_cast<std::intptr_t>(entry));
    n.SetImageIndex(image);
    n.SetSelectedIndex(image);
    if (link) n.SetOverlayIndex(0);
  });
  if (entry->Bold) SetNodeBold(node, true);
  if (ABOptions.TVCheckBoxes && entry->Checked) node->SetCheckState(ckChecked);
  return node;
}

// Only into letters that are empty, and only for the sorts by text with no
// compare handler of the tree's own: other orders are left to the tree.
bool TForm_Main::FillTreeInOrder(TSortType sort) {
  if ((sort != stText && sort != stBoth) || TV->HasCompareHandler()) return false;
  // A letter's node and its place among the letters, as FindIndexNode finds it.
  std::array<TTreeExNode*, 256> letters{};
  std::unordered_map<const TTreeExNode*, int> letterRank;
  int rank = 0;
  for (TTreeExNode* node = TV->Items().GetFirstNode(); node; node = node->GetNextSibling(), ++rank) {
    if (node->Count() > 0) return false;
    const auto c = static_cast<unsigned char>(node->Text().size() == 1 ? node->Text()[0] : 0);
    if (c && !letters[c]) {
      letters[c] = node;
      letterRank[node] = rank;
    }
  }
  const auto letterNode = [&letters](char c) { return letters[static_cast<unsigned char>(c)]; };
  struct TPlanned {
    TTreeExSortPlace Place;
    int LetterRank;
    TEntryNodePlace Node;
    TEntry* Entry;
    int Image;
  };
  // A book has few categories and thousands of addresses.
  std::unordered_map<std::int32_t, int> images;
  auto imageOf = [&](const TEntry& entry) {
    auto [at, added] = images.try_emplace(entry.CategoryID, 0);
    if (added) at->second = EntryImage(entry);
    return at->second;
  };
  std::vector<TPlanned> planned;
  planned.reserve(static_cast<std::size_t>(Book->Count()));
  for (int i = 0; i < Book->Count(); ++i) {
    TEntry* entry = Book->GetEntry(i);
    if (FilterActive && !entry->Shown) continue;
    TEntryNodePlace places[2];
    const int count = EntryNodePlaces(*entry, letterNode, places);
    if (count == 0) continue;
    const auto data = reinterpret_cast<std::intptr_t>(entry);
    const int image = imageOf(*entry);
    for (int p = 0; p < count; ++p)
      planned.push_back({TTreeExSortPlace::Of(places[p].Text, data), letterRank[places[p].Parent],
                         std::move(places[p]), entry, image});
  }
  // Each letter's names apart, then in the tree's order; stable, as the
  // tree's sort: namesakes in the order they come.
  const bool byData = sort == stBoth;
  std::vector<std::vector<std::uint32_t>> byLetter(static_cast<std::size_t>(rank));
  for (std::size_t i = 0; i < planned.size(); ++i)
    byLetter[static_cast<std::size_t>(planned[i].LetterRank)].push_back(static_cast<std::uint32_t>(i));
  // The marks come from the addresses: setting them raises no check event.
  const TTVCheckedEvent checked = TV->OnChecked;
  TV->OnChecked = nullptr;
  for (std::vector<std::uint32_t>& order : byLetter) {
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
      return TreeSortsBefore(planned[a].Place, planned[b].Place, byData);
    });
    for (const std::uint32_t i : order) {
      const TPlanned& p = planned[i];
      PlaceEntryNode(p.Node.Parent, p.Node.Text, p.Entry, p.Image, p.Node.Link);
    }
  }
  TV->OnChecked = checked;
  TV->SetSortTypeInOrder(sort);
  // The letters themselves, as the tree's sort leaves them.
  TV->Items().Root()->AlphaSort();
  return true;
}

}  // namespace dialora
