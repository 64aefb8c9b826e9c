// The system's random source for password salts.
#pragma once

#include <cstddef>
#include <cstdint>

namespace reminder {

// Bytes from the system's cryptographic provider; raises when it cannot
// give them, since a predictable salt would be no salt.
void SystemRandomBytes(std::uint8_t* buffer, std::size_t size);

}  // namespace reminder
