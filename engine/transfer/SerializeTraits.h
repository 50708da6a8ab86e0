#pragma once

// How a field type is described and moved by the four transfer kinds.
//
// Plain numbers are "basic data": one fixed-size value. Strings, vectors and
// pairs are built in. Any other type describes itself:
//
//   struct Rect {
//       static const char* GetTypeString() { return "Rectf"; }
//       template <class TransferFunction> void Transfer(TransferFunction& transfer) {
//           transfer.Transfer(x, "x"); ...
//       }
//   };
//
// A type that can never hold an object reference may declare
// `static constexpr bool kMayContainReferences = false;` so the remapping
// transfer skips it.

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Orvex
{
template <class T>
struct SerializeTraits
{
    // An enumeration is stored as its underlying integer, under that integer's type name.
    static const char* GetTypeString()
    {
        if constexpr (std::is_enum_v<T>)
            return SerializeTraits<std::underlying_type_t<T>>::GetTypeString();
        else
            return T::GetTypeString();
    }
    static constexpr bool MayContainReferences()
    {
        if constexpr (std::is_enum_v<T>)
            return false;
        else if constexpr (requires { T::kMayContainReferences; })
            return T::kMayContainReferences;
        else
            return true;
    }
    static constexpr bool kIsBasicType = std::is_enum_v<T>;
    template <class TransferFunction>
    static void Transfer(T& data, TransferFunction& transfer)
    {
        if constexpr (std::is_enum_v<T>)
            transfer.TransferBasicData(reinterpret_cast<std::underlying_type_t<T>&>(data));
        else
            data.Transfer(transfer);
    }
};

#define ORVEX_BASIC_SERIALIZE_TRAITS(CppType, TypeName)                                                                \
    template <>                                                                                                        \
    struct SerializeTraits<CppType>                                                                                    \
    {                                                                                                                  \
        static const char* GetTypeString() { return TypeName; }                                                        \
        static constexpr bool MayContainReferences() { return false; }                                                 \
        static constexpr bool kIsBasicType = true;                                                                     \
        template <class TransferFunction>                                                                              \
        static void Transfer(CppType& data, TransferFunction& transfer)                                                \
        {                                                                                                              \
            transfer.TransferBasicData(data);                                                                          \
        }                                                                                                              \
    };

ORVEX_BASIC_SERIALIZE_TRAITS(float, "float")
ORVEX_BASIC_SERIALIZE_TRAITS(double, "double")
ORVEX_BASIC_SERIALIZE_TRAITS(bool, "bool")
ORVEX_BASIC_SERIALIZE_TRAITS(char, "char")
ORVEX_BASIC_SERIALIZE_TRAITS(std::int8_t, "SInt8")
ORVEX_BASIC_SERIALIZE_TRAITS(std::uint8_t, "UInt8")
ORVEX_BASIC_SERIALIZE_TRAITS(std::int16_t, "SInt16")
ORVEX_BASIC_SERIALIZE_TRAITS(std::uint16_t, "UInt16")
ORVEX_BASIC_SERIALIZE_TRAITS(std::int32_t, "int")
ORVEX_BASIC_SERIALIZE_TRAITS(std::uint32_t, "unsigned int")
ORVEX_BASIC_SERIALIZE_TRAITS(std::int64_t, "SInt64")
ORVEX_BASIC_SERIALIZE_TRAITS(std::uint64_t, "UInt64")

#undef ORVEX_BASIC_SERIALIZE_TRAITS

// A string: its byte count, its bytes, then an alignment point.
template <>
struct SerializeTraits<std::string>
{
    static const char* GetTypeString() { return "string"; }
    static constexpr bool MayContainReferences() { return false; }
    static constexpr bool kIsBasicType = false;
    template <class TransferFunction>
    static void Transfer(std::string& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data);
        transfer.Align();
    }
};

template <class T, class Allocator>
struct SerializeTraits<std::vector<T, Allocator>>
{
    static const char* GetTypeString() { return "vector"; }
    static constexpr bool MayContainReferences() { return SerializeTraits<T>::MayContainReferences(); }
    static constexpr bool kIsBasicType = false;
    template <class TransferFunction>
    static void Transfer(std::vector<T, Allocator>& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data);
    }
};

template <class First, class Second>
struct SerializeTraits<std::pair<First, Second>>
{
    static const char* GetTypeString() { return "pair"; }
    static constexpr bool MayContainReferences()
    {
        return SerializeTraits<First>::MayContainReferences() || SerializeTraits<Second>::MayContainReferences();
    }
    static constexpr bool kIsBasicType = false;
    template <class TransferFunction>
    static void Transfer(std::pair<First, Second>& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.first, "first");
        transfer.Transfer(data.second, "second");
    }
};

// Element type of a container moved by TransferSTLStyleArray.
template <class Container>
using ElementOf = typename Container::value_type;

// True when an array of T can be moved as one run of raw bytes.
template <class T>
constexpr bool kIsRawArrayElement = SerializeTraits<T>::kIsBasicType && !std::is_same_v<T, bool>;

} // namespace Orvex
