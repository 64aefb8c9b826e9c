// Minimum and maximum of signed 32-bit values.
#pragma once

#include <cstdint>

namespace dialora {

std::int32_t MaxOf(std::int32_t a, std::int32_t b);
std::int32_t MinOf(std::int32_t a, std::int32_t b);

}  // namespace dialora
