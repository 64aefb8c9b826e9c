// Merge and search times for books of 1,000, 10,000 and 50,000 addresses,
// beside their floors: loading the other file alone (which every merge does
// first), and lower-casing every searched field once (which every search
// does). Half of the incoming addresses are duplicates.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include <classlib/SysUtils.h>

#include "BenchTiming.h"
#include "ab_Merge.h"
#include "ab_Search.h"
#include "ab_entry.h"
#include "gen_misc.h"

namespace {

using namespace dialora;

TEntry* Person(int n) {
  auto* e = new TEntry;
  e->Text[fiFirstName] = "Given" + std::to_string(n);
  e->Text[fiLastName] = "Family" + std::to_string(n);
  for (int f = 2; f < TextFieldCount; ++f) e->Text[f] = FieldNames[f] + " " + std::to_string(n);
  e->Memo.Add("A memo line of address " + std::to_string(n));
  return e;
}

double Seconds(const std::function<void()>& run) { return bench::Seconds(run, 3); }

}  // namespace

int main() {
  SetMessageHandler([](const std::string&, TMessageKind, TMessageButtons) { return TMessageAnswer::OK; });
  const auto folder = std::filesystem::temp_directory_path() / "dialora_merge_bench";
  std::filesystem::create_directories(folder);
  const std::string otherName = (folder / "other.dlr").string();
  std::printf("%-10s %12s %12s %12s %12s\n", "addresses", "merge s", "load floor", "search s", "fold floor");
  for (int n : {1000, 10000, 50000}) {
    {
      TEntryList other;
      for (int i = n / 2; i < n + n / 2; ++i) other.AddEntry(Person(i));
      other.SaveToFile(otherName);
    }
    const double merge = Seconds([&] {
      TEntryList book;
      for (int i = 0; i < n; ++i) book.AddEntry(Person(i));
      TBookMerge m(book);
      m.Action = maUpdate;
      m.LogFolder = folder.string() + "/";
      m.Merge(otherName);
    });
    const double load = Seconds([&] {
      TEntryList book;
      for (int i = 0; i < n; ++i) book.AddEntry(Person(i));
      TEntryList other;
      other.LoadFromFile(otherName);
    });
    TEntryList book;
    TSearchList tree;
    for (int i = 0; i < n; ++i) {
      book.AddEntry(Person(i));
      tree.Nodes.push_back({book.GetEntry(i)});
    }
    TFindOptions options;
    options.Text = "nobody";
    options.EntireScope = true;
    TEntrySearch search(options, tree);
    search.Prepare();
    const double find = Seconds([&] {
      options.FindPending = true;
      search.FindNextMatch();
    });
    const double fold = Seconds([&] {
      std::size_t total = 0;
      for (int i = 0; i < n; ++i)
        for (int f = 0; f <= fiMemo; ++f) total += classlib::AnsiLowerCase(book.GetEntry(i)->GetField(f)).size();
      if (total == 0) std::puts("");
    });
    std::printf("%-10d %12.4f %12.4f %12.4f %12.4f\n", n, merge, load, find, fold);
  }
  std::filesystem::remove_all(folder);
  return 0;
}
