// The global password as the options file keeps it: a salted, iterated hash
// ("h1$" salt "$" hash, hexadecimal; PBKDF2 with HMAC-SHA-256), never a form
// from which the password could be read back. Earlier versions kept a
// scrambled all-digit form; it is read once, to be replaced by the hash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace reminder {

inline constexpr const char* kPasswordHashPrefix = "h1$";
inline constexpr int kPasswordIterations = 100000;
inline constexpr std::size_t kPasswordSaltSize = 16;

// Fills the buffer with bytes from the system's random source.
using TRandomBytes = std::function<void(std::uint8_t* buffer, std::size_t size)>;

std::vector<std::uint8_t> Sha256(const std::uint8_t* data, std::size_t size);
std::vector<std::uint8_t> HmacSha256(const std::vector<std::uint8_t>& key, const std::uint8_t* data, std::size_t size);
std::vector<std::uint8_t> Pbkdf2HmacSha256(const std::string& password, const std::vector<std::uint8_t>& salt,
                                           int iterations, std::size_t length);

// Compares every byte whatever the first difference, so the time taken tells
// nothing of where two values part.
bool ConstantTimeEqual(const std::string& a, const std::string& b);

enum class TStoredPassword { None, Hashed, Legacy, Damaged };

// What a stored value is: empty (no password), ours, the scrambled form of
// earlier versions, or something neither can read.
TStoredPassword ClassifyStoredPassword(const std::string& value);

// The value to store for a password; the empty password is stored as no
// value at all.
std::string HashPasswordValue(const std::string& password, const TRandomBytes& random);
std::string HashPasswordValue(const std::string& password, const std::vector<std::uint8_t>& salt);

// Whether the typed text is the stored password. A legacy value is checked
// through its old form; a damaged one matches nothing.
bool VerifyPassword(const std::string& stored, const std::string& typed);

// Reads the scrambled form of earlier versions (eight digits a 16-bit word
// of the counted string, offset 58203714). False for any value that is not
// exactly that form: up to 128 whole groups of digits.
bool DecodeLegacyPassword(const std::string& value, std::string& password);

}  // namespace reminder
