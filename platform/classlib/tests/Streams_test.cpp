#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "classlib/Classes.h"

namespace classlib {
namespace {

// A scratch folder of this test, removed afterwards.
class StreamFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("classlib_streams_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;
};

TEST_F(StreamFiles, FileStreamWritesReadsSeeksAndSizes) {
  const std::string name = Path("data.bin");
  {
    TFileStream out(name, fmCreate);
    out.WriteBuffer("hello world", 11);
    EXPECT_EQ(out.Position(), 11);
    out.SetSize(5);
    EXPECT_EQ(out.Size(), 5);
  }
  TFileStream in(name, fmOpenRead | fmShareDenyWrite);
  EXPECT_EQ(in.FileName, name);
  char buf[16] = {};
  EXPECT_EQ(in.Read(buf, sizeof buf), 5);
  EXPECT_EQ(std::string(buf, 5), "hello");
  EXPECT_EQ(in.Read(buf, 1), 0);
  in.SetPosition(1);
  in.ReadBuffer(buf, 3);
  EXPECT_EQ(std::string(buf, 3), "ell");
  EXPECT_EQ(in.Seek(-2, soEnd), 3);
  EXPECT_THROW(in.ReadBuffer(buf, 3), EReadError);
  EXPECT_THROW(in.WriteBuffer("x", 1), EWriteError);  // opened for reading
}

TEST_F(StreamFiles, OpenAndCreateFailuresNameTheFile) {
  const std::string missing = Path("missing.txt");
  try {
    TFileStream s(missing, fmOpenRead);
    FAIL();
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.Message.rfind("Cannot open file \"" + missing + "\". ", 0), 0u) << e.Message;
    EXPECT_GT(e.Message.size(), missing.size() + 20);  // with the system's reason
  }
  const std::string badDir = Path("no/such/dir/x.txt");
  try {
    TFileStream s(badDir, fmCreate);
    FAIL();
  } catch (const EFCreateError& e) {
    EXPECT_EQ(e.Message.rfind("Cannot create file \"" + badDir + "\". ", 0), 0u) << e.Message;
  }
}

TEST_F(StreamFiles, StringListRoundTripsThroughAFile) {
  const std::string name = Path("lines.txt");
  TStringList list;
  list.SetText("one\ntwo\n\nfour");
  list.SaveToFile(name);
  TStringList back;
  back.LoadFromFile(name);
  EXPECT_TRUE(back.Equals(list));
  TMemoryStream raw;
  raw.LoadFromFile(name);
  EXPECT_EQ(std::string(static_cast<char*>(raw.Memory()), raw.Size()), "one\r\ntwo\r\n\r\nfour\r\n");
}

#ifdef _WIN32
TEST_F(StreamFiles, ShareModesDecideWhatASecondOpenMay) {
  const std::string name = Path("shared.bin");
  { TFileStream create(name, fmCreate); }
  struct Case {
    unsigned first;
    unsigned second;
    bool allowed;
  };
  const Case cases[] = {
      {fmOpenReadWrite | fmShareExclusive, fmOpenRead | fmShareDenyNone, false},
      {fmOpenRead | fmShareExclusive, fmOpenRead | fmShareDenyNone, false},
      {fmOpenWrite | fmShareExclusive, fmOpenRead | fmShareDenyNone, false},
      {fmOpenRead | fmShareDenyWrite, fmOpenRead | fmShareDenyNone, true},
      {fmOpenRead | fmShareDenyWrite, fmOpenReadWrite | fmShareDenyNone, false},
      {fmOpenRead | fmShareDenyNone, fmOpenReadWrite | fmShareDenyNone, true},
      {fmCreate | fmShareDenyNone, fmOpenRead | fmShareDenyNone, true},
      {fmCreate, fmOpenRead | fmShareDenyNone, false},
  };
  for (const Case& c : cases) {
    TFileStream first(name, c.first);
    bool opened = true;
    try {
      TFileStream second(name, c.second);
    } catch (const EFOpenError&) {
      opened = false;
    }
    EXPECT_EQ(opened, c.allowed) << std::hex << c.first << " then " << c.second;
  }
}
#endif

TEST(MemoryStream, GrowsOnWriteAndReadsBack) {
  TMemoryStream m;
  for (int i = 0; i < 10000; ++i) m.WriteBuffer(&i, sizeof i);
  EXPECT_EQ(m.Size(), 40000);
  m.SetPosition(4 * 1234);
  int v = 0;
  m.ReadBuffer(&v, sizeof v);
  EXPECT_EQ(v, 1234);
  m.Seek(10, soEnd);  // writing past the end fills the gap with zeros
  m.WriteBuffer("x", 1);
  EXPECT_EQ(m.Size(), 40011);
  EXPECT_EQ(static_cast<char*>(m.Memory())[40005], '\0');
  m.SetSize(3);
  EXPECT_EQ(m.Position(), 3);
  m.Clear();
  EXPECT_EQ(m.Size(), 0);
  EXPECT_EQ(m.Read(&v, 4), 0);
}

TEST(MemoryStream, CopyFromCopiesCountOrTheWholeSource) {
  TStringStream source("0123456789");
  TMemoryStream dest;
  source.SetPosition(2);
  EXPECT_EQ(dest.CopyFrom(source, 3), 3);
  EXPECT_EQ(std::string(static_cast<char*>(dest.Memory()), 3), "234");
  TStringStream all;
  EXPECT_EQ(all.CopyFrom(source, 0), 10);
  EXPECT_EQ(all.DataString(), "0123456789");
  source.SetPosition(8);
  EXPECT_THROW(dest.CopyFrom(source, 5), EReadError);
}

TEST(StringStream, ReadsWritesAndOverwrites) {
  TStringStream s("abcdef");
  EXPECT_EQ(s.ReadString(2), "ab");
  s.WriteString("XY");
  EXPECT_EQ(s.DataString(), "abXYef");
  s.Seek(0, soEnd);
  s.WriteString("!");
  EXPECT_EQ(s.DataString(), "abXYef!");
  EXPECT_EQ(s.ReadString(5), "");
  s.SetSize(2);
  EXPECT_EQ(s.DataString(), "ab");
  EXPECT_EQ(s.Position(), 2);
}

TEST(ResourceStream, AMissingResourceRaises) {
  try {
    TResourceStream r("NO_SUCH_RESOURCE_HERE");
    FAIL();
  } catch (const EResNotFound& e) {
    EXPECT_EQ(e.Message, "Resource NO_SUCH_RESOURCE_HERE not found");
  }
}

#ifdef _WIN32
TEST(ResourceStream, ReadsRcdataByNameThroughTheResourceModuleHook) {
  TResourceStream r("CLASSLIB_TEST_DATA");
  EXPECT_EQ(r.Size(), 11);
  char buf[11];
  r.ReadBuffer(buf, 11);
  EXPECT_EQ(std::string(buf, 11), "hello\r\nrc!\n");
  EXPECT_THROW(r.WriteBuffer("x", 1), EStreamError);

  static THandle asked = 0;
  SetFindResourceHInstanceHook([](THandle instance) {
    asked = instance;
    return instance;
  });
  TResourceStream again("CLASSLIB_TEST_DATA");
  SetFindResourceHInstanceHook(nullptr);
  EXPECT_EQ(asked, MainInstance());
}
#endif

}  // namespace
}  // namespace classlib
