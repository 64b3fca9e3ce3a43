#pragma once
// The fixed-size integer names of the classic library, for data whose width matters.
#include <cstdint>

using Byte = std::uint8_t;
using Word = std::uint16_t;
using Cardinal = std::uint32_t;
