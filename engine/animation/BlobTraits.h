#pragma once

// What the blob visitors need to know about a field type: whether it is a
// 4-byte or 1-byte scalar, and whether an array of it moves as one run of
// bytes. Records describe themselves with a Transfer(visitor) member that
// calls, per field in memory order:
//
//   v.Field(value, "m_Name");                 // scalar, float4, xform, record, staticvector, fixed array
//   v.Pointer(offsetPtr, "m_Name");           // OffsetPtr to one record
//   v.Array(count, offsetPtr, "m_Name");      // array member
//   v.SharedArray(count, offsetPtr, "m_Name") // second array sharing an earlier count
//   v.Align();                                // stream alignment point

#include "engine/animation/OffsetPtr.h"

#include <cstdint>
#include <type_traits>

namespace Orvex
{
template <class T>
constexpr bool kIsBlobScalar = std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::uint32_t> ||
                               std::is_same_v<T, float> || std::is_same_v<T, bool> || std::is_same_v<T, std::uint8_t>;

template <class T>
struct IsOffsetPtr : std::false_type
{
};
template <class T>
struct IsOffsetPtr<OffsetPtr<T>> : std::true_type
{
};

template <class T>
struct IsStaticVector : std::false_type
{
};
template <class T, std::size_t N>
struct IsStaticVector<staticvector<T, N>> : std::true_type
{
};

// Arrays of these are read and written as one block.
template <class T>
constexpr bool kIsBlobRawElement = kIsBlobScalar<T> || std::is_same_v<T, float2>;

// Fewest stream bytes one element can take; bounds counts read from a stream.
template <class T>
constexpr std::size_t kBlobMinStreamBytes = kIsBlobRawElement<T> ? sizeof(T) : 4;

} // namespace Orvex
