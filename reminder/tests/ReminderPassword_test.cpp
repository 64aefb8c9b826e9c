#include "ReminderPassword.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace reminder {
namespace {
using namespace std::string_literals;

std::string Hex(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  char two[3];
  for (std::uint8_t b : bytes) {
    std::snprintf(two, sizeof two, "%02x", b);
    text += two;
  }
  return text;
}

std::vector<std::uint8_t> Bytes(const char* text) { return {text, text + std::strlen(text)}; }

TEST(ReminderPassword, HashesMatchThePublishedVectors) {
  EXPECT_EQ(Hex(Sha256(reinterpret_cast<const std::uint8_t*>("abc"), 3)),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // Two blocks: the padding spills into a second one.
  const char* twoBlocks = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
  EXPECT_EQ(Hex(Sha256(reinterpret_cast<const std::uint8_t*>(twoBlocks), std::strlen(twoBlocks))),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  const char* fox = "The quick brown fox jumps over the lazy dog";
  EXPECT_EQ(Hex(HmacSha256(Bytes("key"), reinterpret_cast<const std::uint8_t*>(fox), std::strlen(fox))),
            "f7bc83f430538424b13298e6aa6fb143ef4d59a14946175997479dbc2d1a3cd8");
  const struct {
    int iterations;
    const char* derived;
  } cases[] = {{1, "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
               {2, "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"},
               {4096, "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"}};
  for (const auto& c : cases)
    EXPECT_EQ(Hex(Pbkdf2HmacSha256("password", Bytes("salt"), c.iterations, 32)), c.derived) << c.iterations;
}

TEST(ReminderPassword, TheStoredValueIsSaltedAndReadsBackOnlyTheRightPassword) {
  std::uint8_t next = 0;
  const TRandomBytes counting = [&](std::uint8_t* b, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) b[i] = next++;
  };
  const std::string first = HashPasswordValue("secret", counting);
  const std::string second = HashPasswordValue("secret", counting);
  ASSERT_EQ(first.rfind("h1$", 0), 0u);
  EXPECT_EQ(first.find("secret"), std::string::npos);
  // Another salt, another value: equal passwords cannot be told from the file.
  EXPECT_NE(first, second);
  EXPECT_EQ(ClassifyStoredPassword(first), TStoredPassword::Hashed);
  EXPECT_TRUE(VerifyPassword(first, "secret"));
  EXPECT_TRUE(VerifyPassword(second, "secret"));
  EXPECT_FALSE(VerifyPassword(first, "Secret"));
  EXPECT_FALSE(VerifyPassword(first, ""));
  // No password is no value, and only the empty text matches it.
  EXPECT_EQ(HashPasswordValue("", counting), "");
  EXPECT_TRUE(VerifyPassword("", ""));
  EXPECT_FALSE(VerifyPassword("", "x"));
}

TEST(ReminderPassword, LegacyValuesAreReadAndDamagedOnesMatchNothing) {
  // "abc" as earlier versions scrambled it: five groups over the length byte
  // and the doubled characters.
  const std::string abc = "5822854958229156582288995822864558229156";
  std::string decoded;
  ASSERT_TRUE(DecodeLegacyPassword(abc, decoded));
  EXPECT_EQ(decoded, "abc");
  EXPECT_EQ(ClassifyStoredPassword(abc), TStoredPassword::Legacy);
  EXPECT_TRUE(VerifyPassword(abc, "abc"));
  EXPECT_FALSE(VerifyPassword(abc, "abd"));
  // 128 groups are the most a counted string holds.
  std::string full;
  for (int i = 0; i < 128; ++i) full += "58216514";  // length 0x00, "2" = 0x32 each
  ASSERT_TRUE(DecodeLegacyPassword(full, decoded));
  EXPECT_EQ(decoded, "");
  const char* damaged[] = {"58228549x8229156", "5822854958", "12345678", "h1$zz$00",
                           "h1$0011$" /* hash missing */};
  for (const char* value : damaged) {
    EXPECT_EQ(ClassifyStoredPassword(value), TStoredPassword::Damaged) << value;
    EXPECT_FALSE(VerifyPassword(value, "")) << value;
  }
  std::string tooMany;
  for (int i = 0; i < 129; ++i) tooMany += "58203746";
  EXPECT_EQ(ClassifyStoredPassword(tooMany), TStoredPassword::Damaged);
}

TEST(ReminderPassword, ConstantTimeEqualComparesLengthAndEveryByte) {
  EXPECT_TRUE(ConstantTimeEqual("", ""));
  EXPECT_TRUE(ConstantTimeEqual("abc", "abc"));
  EXPECT_FALSE(ConstantTimeEqual("abc", "abd"));
  EXPECT_FALSE(ConstantTimeEqual("abc", "abc\0"s));
  EXPECT_FALSE(ConstantTimeEqual("abc", "ab"));
}

}  // namespace
}  // namespace reminder
