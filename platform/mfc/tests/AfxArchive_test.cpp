#include "AfxArchive.h"

#include <gtest/gtest.h>

TEST(CArchiveTest, StoresAndLoadsLittleEndianFields) {
  CMemFile out;
  CArchive store(&out, CArchive::store);
  store << int32_t{3} << int32_t{-2} << uint32_t{0x01020304};
  const std::vector<uint8_t> expected = {3, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1};
  EXPECT_EQ(out.Bytes(), expected);

  CMemFile in(out.Bytes().data(), out.Bytes().size());
  CArchive load(&in, CArchive::load);
  int32_t a = 0, b = 0;
  uint32_t c = 0;
  load >> a >> b >> c;
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, -2);
  EXPECT_EQ(c, 0x01020304u);
  EXPECT_FALSE(load.Failed());
  EXPECT_TRUE(load.AtEnd());
}

TEST(CArchiveTest, AShortValueReadsAsZeroAndMarksTheArchiveFailed) {
  const uint8_t bytes[] = {7, 0, 0, 0, 9, 0};
  CMemFile in(bytes, sizeof bytes);
  CArchive load(&in, CArchive::load);
  int32_t first = 0, second = 5;
  load >> first;
  EXPECT_FALSE(load.Failed());
  load >> second;
  EXPECT_EQ(first, 7);
  EXPECT_EQ(second, 0);
  EXPECT_TRUE(load.Failed());
}
