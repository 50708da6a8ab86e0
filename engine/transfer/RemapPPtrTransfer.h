#pragma once

#include "engine/transfer/GenerateIDFunctor.h"
#include "engine/transfer/SerializeFlags.h"
#include "engine/transfer/SerializeTraits.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
// Passes every object reference of an object through a GenerateIDFunctor and,
// when reading back, stores the functor's answer into the reference.
class RemapPPtrTransfer
{
public:
    static constexpr bool kIsReading = false;
    static constexpr bool kIsWriting = false;
    static constexpr bool kIsTypeTree = false;
    static constexpr bool kIsRemapping = true;

    RemapPPtrTransfer(std::uint32_t flags, bool readBack) : m_Flags(flags), m_ReadBack(readBack)
    {
        m_MetaFlags.reserve(4);
        m_MetaFlags.push_back(kMetaNone);
    }

    void SetGenerateIDFunctor(GenerateIDFunctor* functor) { m_Functor = functor; }
    GenerateIDFunctor* GetGenerateIDFunctor() const { return m_Functor; }
    std::uint32_t GetFlags() const { return m_Flags; }
    bool IsSerializedFile() const { return (m_Flags & kTransferSerializedFile) != 0; }
    bool IsReadingBack() const { return m_ReadBack; }

    // Field meta flags are pushed around the whole field, so every reference
    // inside it (each element of an array too) is passed with them.
    template <class T>
    void Transfer(T& data, const char*, int metaFlags = kMetaNone)
    {
        if constexpr (SerializeTraits<T>::MayContainReferences())
        {
            if (metaFlags != kMetaNone)
                PushMetaFlag(metaFlags);
            SerializeTraits<T>::Transfer(data, *this);
            if (metaFlags != kMetaNone)
                PopMetaFlag();
        }
    }

    template <class T>
    void TransferBasicData(T&)
    {
    }

    template <class Container>
    void TransferSTLStyleArray(Container& data, int = kMetaNone)
    {
        if constexpr (SerializeTraits<ElementOf<Container>>::MayContainReferences())
        {
            for (auto& element : data)
                Transfer(element, "data");
        }
    }

    // The ID to store for a visited reference.
    int GenerateInstanceID(int instanceID, int metaFlags = kMetaNone)
    {
        return m_Functor ? m_Functor->GenerateInstanceID(instanceID, GetMetaFlags() | metaFlags) : instanceID;
    }

    void PushMetaFlag(int flags) { m_MetaFlags.push_back(flags | m_MetaFlags.back()); }
    void PopMetaFlag() { m_MetaFlags.pop_back(); }
    int GetMetaFlags() const { return m_MetaFlags.back(); }

    void TransferTypelessData(std::uint32_t, const char* = nullptr, int = kMetaNone) {}
    void TransferTypelessDataBytes(std::uint32_t, const void*, int = kMetaNone) {}
    void SetVersion(int) {}
    void AddMetaFlag(int) {}
    void Align() {}

private:
    std::uint32_t m_Flags;
    bool m_ReadBack;
    GenerateIDFunctor* m_Functor = nullptr;
    std::vector<int> m_MetaFlags;
};

} // namespace Orvex
