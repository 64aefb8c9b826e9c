#include "MaxMin.h"

namespace dialora {

std::int32_t MaxOf(std::int32_t a, std::int32_t b) { return a > b ? a : b; }
std::int32_t MinOf(std::int32_t a, std::int32_t b) { return a < b ? a : b; }

}  // namespace dialora
