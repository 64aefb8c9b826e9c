#include "ReminderPassword.h"

#include <array>
#include <cstring>

namespace reminder {

namespace {

constexpr std::array<std::uint32_t, 64> kRound = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

constexpr std::uint32_t Rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

class TSha256 {
 public:
  void Update(const std::uint8_t* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
      FBlock[FUsed++] = data[i];
      if (FUsed == 64) {
        Compress();
        FUsed = 0;
      }
    }
    FLength += size;
  }
  std::vector<std::uint8_t> Final() {
    const std::uint64_t bits = FLength * 8;
    const std::uint8_t one = 0x80, zero = 0;
    Update(&one, 1);
    while (FUsed != 56) Update(&zero, 1);
    std::uint8_t length[8];
    for (int i = 0; i < 8; ++i) length[i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
    Update(length, 8);
    std::vector<std::uint8_t> digest(32);
    for (int i = 0; i < 32; ++i) digest[i] = static_cast<std::uint8_t>(FState[i / 4] >> (24 - 8 * (i % 4)));
    return digest;
  }

 private:
  void Compress() {
    std::uint32_t w[64];
    for (int i = 0; i < 16; ++i)
      w[i] = std::uint32_t(FBlock[4 * i]) << 24 | std::uint32_t(FBlock[4 * i + 1]) << 16 |
             std::uint32_t(FBlock[4 * i + 2]) << 8 | FBlock[4 * i + 3];
    for (int i = 16; i < 64; ++i) {
      const std::uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
      const std::uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
      w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::uint32_t a = FState[0], b = FState[1], c = FState[2], d = FState[3], e = FState[4], f = FState[5],
                  g = FState[6], h = FState[7];
    for (int i = 0; i < 64; ++i) {
      const std::uint32_t t1 = h + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRound[i] + w[i];
      const std::uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
      h = g;
      g = f;
      f = e;
      e = d + t1;
      d = c;
      c = b;
      b = a;
      a = t1 + t2;
    }
    FState[0] += a;
    FState[1] += b;
    FState[2] += c;
    FState[3] += d;
    FState[4] += e;
    FState[5] += f;
    FState[6] += g;
    FState[7] += h;
  }
  std::uint32_t FState[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                             0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  std::uint8_t FBlock[64] = {};
  std::size_t FUsed = 0;
  std::uint64_t FLength = 0;
};

// HMAC with its two padded keys hashed once, since PBKDF2 runs it again and
// again with the same key.
class THmacSha256 {
 public:
  explicit THmacSha256(std::vector<std::uint8_t> key) {
    if (key.size() > 64) key = Sha256(key.data(), key.size());
    key.resize(64, 0);
    std::uint8_t inner[64], outer[64];
    for (int i = 0; i < 64; ++i) {
      inner[i] = key[i] ^ 0x36;
      outer[i] = key[i] ^ 0x5c;
    }
    FInner.Update(inner, 64);
    FOuter.Update(outer, 64);
  }
  std::vector<std::uint8_t> Mac(const std::uint8_t* data, std::size_t size) const {
    TSha256 inner = FInner;
    inner.Update(data, size);
    const std::vector<std::uint8_t> innerDigest = inner.Final();
    TSha256 outer = FOuter;
    outer.Update(innerDigest.data(), innerDigest.size());
    return outer.Final();
  }

 private:
  TSha256 FInner, FOuter;
};

std::string Hex(const std::vector<std::uint8_t>& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  for (std::uint8_t b : bytes) {
    text += digits[b >> 4];
    text += digits[b & 15];
  }
  return text;
}

bool FromHex(const std::string& text, std::vector<std::uint8_t>& bytes) {
  if (text.size() % 2) return false;
  bytes.clear();
  auto nibble = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int hi = nibble(text[i]), lo = nibble(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes.push_back(static_cast<std::uint8_t>(hi << 4 | lo));
  }
  return true;
}

// Salt and hash of an "h1$" value; false when it is not one.
bool SplitHashed(const std::string& value, std::vector<std::uint8_t>& salt, std::vector<std::uint8_t>& hash) {
  const std::string prefix = kPasswordHashPrefix;
  if (value.compare(0, prefix.size(), prefix) != 0) return false;
  const std::size_t sep = value.find('$', prefix.size());
  if (sep == std::string::npos) return false;
  return FromHex(value.substr(prefix.size(), sep - prefix.size()), salt) && !salt.empty() &&
         FromHex(value.substr(sep + 1), hash) && hash.size() == 32;
}

constexpr std::uint32_t kLegacyOffset = 58203714;

}  // namespace

std::vector<std::uint8_t> Sha256(const std::uint8_t* data, std::size_t size) {
  TSha256 sha;
  sha.Update(data, size);
  return sha.Final();
}

std::vector<std::uint8_t> HmacSha256(const std::vector<std::uint8_t>& key, const std::uint8_t* data,
                                     std::size_t size) {
  return THmacSha256(key).Mac(data, size);
}

std::vector<std::uint8_t> Pbkdf2HmacSha256(const std::string& password, const std::vector<std::uint8_t>& salt,
                                           int iterations, std::size_t length) {
  const THmacSha256 hmac(std::vector<std::uint8_t>(password.begin(), password.end()));
  std::vector<std::uint8_t> out;
  for (std::uint32_t block = 1; out.size() < length; ++block) {
    std::vector<std::uint8_t> first = salt;
    for (int shift = 24; shift >= 0; shift -= 8) first.push_back(static_cast<std::uint8_t>(block >> shift));
    std::vector<std::uint8_t> u = hmac.Mac(first.data(), first.size());
    std::vector<std::uint8_t> t = u;
    for (int i = 1; i < iterations; ++i) {
      u = hmac.Mac(u.data(), u.size());
      for (std::size_t j = 0; j < t.size(); ++j) t[j] ^= u[j];
    }
    out.insert(out.end(), t.begin(), t.end());
  }
  out.resize(length);
  return out;
}

bool ConstantTimeEqual(const std::string& a, const std::string& b) {
  // The lengths are compared too, but every byte of the longer one is read.
  const std::size_t n = a.size() > b.size() ? a.size() : b.size();
  unsigned diff = static_cast<unsigned>(a.size() ^ b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
    const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
    diff |= static_cast<unsigned>(x ^ y);
  }
  return diff == 0;
}

TStoredPassword ClassifyStoredPassword(const std::string& value) {
  if (value.empty()) return TStoredPassword::None;
  std::vector<std::uint8_t> salt, hash;
  if (SplitHashed(value, salt, hash)) return TStoredPassword::Hashed;
  std::string legacy;
  if (DecodeLegacyPassword(value, legacy)) return TStoredPassword::Legacy;
  return TStoredPassword::Damaged;
}

std::string HashPasswordValue(const std::string& password, const std::vector<std::uint8_t>& salt) {
  if (password.empty()) return {};
  return std::string(kPasswordHashPrefix) + Hex(salt) + "$" +
         Hex(Pbkdf2HmacSha256(password, salt, kPasswordIterations, 32));
}

std::string HashPasswordValue(const std::string& password, const TRandomBytes& random) {
  if (password.empty()) return {};
  std::vector<std::uint8_t> salt(kPasswordSaltSize);
  random(salt.data(), salt.size());
  return HashPasswordValue(password, salt);
}

bool VerifyPassword(const std::string& stored, const std::string& typed) {
  switch (ClassifyStoredPassword(stored)) {
    case TStoredPassword::None:
      return typed.empty();
    case TStoredPassword::Hashed: {
      std::vector<std::uint8_t> salt, hash;
      SplitHashed(stored, salt, hash);
      const std::vector<std::uint8_t> typedHash = Pbkdf2HmacSha256(typed, salt, kPasswordIterations, 32);
      return ConstantTimeEqual(std::string(hash.begin(), hash.end()), std::string(typedHash.begin(), typedHash.end()));
    }
    case TStoredPassword::Legacy: {
      std::string legacy;
      DecodeLegacyPassword(stored, legacy);
      return ConstantTimeEqual(legacy, typed);
    }
    case TStoredPassword::Damaged:
      break;
  }
  return false;
}

bool DecodeLegacyPassword(const std::string& value, std::string& password) {
  if (value.empty() || value.size() % 8 || value.size() / 8 > 128) return false;
  for (char c : value)
    if (c < '0' || c > '9') return false;
  // The old reader started from a counted string of 35 blanks and laid the
  // words over it from the length byte on.
  std::uint8_t buffer[256];
  std::memset(buffer, ' ', sizeof buffer);
  buffer[0] = 35;
  for (std::size_t g = 0; g < value.size() / 8; ++g) {
    std::uint32_t number = 0;
    for (std::size_t i = 0; i < 8; ++i) number = number * 10 + static_cast<std::uint32_t>(value[g * 8 + i] - '0');
    if (number < kLegacyOffset || number - kLegacyOffset > 0xFFFF) return false;
    const std::uint32_t word = number - kLegacyOffset;
    buffer[2 * g] = static_cast<std::uint8_t>(word & 0xFF);
    buffer[2 * g + 1] = static_cast<std::uint8_t>(word >> 8);
  }
  password.assign(reinterpret_cast<const char*>(buffer + 1), buffer[0]);
  return true;
}

}  // namespace reminder
