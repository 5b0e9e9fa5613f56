#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>

// A value for each byte, zero but for the bytes listed: the quick roads
// classify a byte with one load.
template <typename Value> struct ByteTable
{
    Value value[256] = {};
    constexpr ByteTable(std::initializer_list<std::pair<char, Value>> listed) : value()
    {
        for (const auto &entry : listed)
            value[static_cast<unsigned char>(entry.first)] = entry.second;
    }
    constexpr Value operator[](unsigned char byte) const { return value[byte]; }
};
