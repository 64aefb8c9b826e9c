// The tree's node stream: any bytes either read into a tree or raise the
// stream error and leave the tree as it was; what a tree writes reads back
// and writes the same bytes again.
#include <cstdint>
#include <string>

#include "../dialora/controls/tests/FakeTreeView.h"

namespace {

std::string Written(dialora::TTreeExNodes& nodes) {
  classlib::TMemoryStream stream;
  nodes.WriteData(stream);
  return std::string(static_cast<const char*>(stream.Memory()), std::size_t(stream.Size()));
}

void Read(dialora::TTreeExNodes& nodes, const std::string& bytes) {
  classlib::TMemoryStream stream;
  stream.Write(bytes.data(), int(bytes.size()));
  stream.SetPosition(0);
  nodes.ReadData(stream);
}

// Every node's text and data in flat order.
std::string Order(dialora::TTreeExNodes& nodes) {
  std::string all;
  for (int i = 0; i < nodes.Count(); ++i) {
    const dialora::TTreeExNode* n = nodes.Item(i);
    all += n->Text() + '\0' + std::to_string(n->Data()) + '\0' + std::to_string(n->Level()) + '\0';
  }
  return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 1 << 16) return 0;
  // The first byte chooses how the tree treats what it reads.
  dialora::testing::TFakeTreeView tree;
  if (size > 0) {
    if (data[0] & 1) tree.Options.Include(dialora::toCheckSupport);
    if (data[0] & 2) tree.Options.Include(dialora::toSingleExpand);
    if (data[0] & 4) tree.Options.Include(dialora::toLevelSelectConstraint);
    tree.SortType = classlib::TSortType((data[0] >> 3) & 3);
    ++data;
    --size;
  }
  tree.Items().Add(nullptr, "before");
  const std::string before = Written(tree.Items());
  try {
    Read(tree.Items(), std::string(reinterpret_cast<const char*>(data), size));
  } catch (const classlib::EReadError&) {
    if (Written(tree.Items()) != before) __builtin_trap();
    return 0;
  }
  const std::string again = Written(tree.Items());
  // Written, read and written again gives the same bytes: nothing of a
  // node moves or changes on the way (sorting namesakes included).
  dialora::testing::TFakeTreeView copy;
  copy.Options = tree.Options;
  copy.SortType = tree.SortType;
  Read(copy.Items(), again);  // raises (and fails the run) when the writer wrote nonsense
  if (!tree.Options.Contains(dialora::toCheckSupport)) {
    if (Written(copy.Items()) != again) __builtin_trap();
  } else if (Order(copy.Items()) != Order(tree.Items())) {
    // Marks read in another order may settle otherwise; the nodes may not.
    __builtin_trap();
  }
  return 0;
}
