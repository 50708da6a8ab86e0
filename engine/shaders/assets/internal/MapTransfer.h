#pragma once

// The serialized form of an ordered map: a "map" node holding an array of
// "pair" entries. Reading keeps the first of two entries with the same key.

#include <map>
#include <utility>
#include <vector>

namespace Orvex
{
template <class Key, class Value, class Compare = std::less<Key>>
struct MapTransfer
{
    static const char* GetTypeString() { return "map"; }

    template <class TransferFunction>
    static void TransferMap(std::map<Key, Value, Compare>& map, const char* name, TransferFunction& transfer,
                            int metaFlags = 0)
    {
        MapTransfer entries;
        if constexpr (!TransferFunction::kIsReading)
            entries.m_Entries.assign(map.begin(), map.end());
        transfer.Transfer(entries, name, metaFlags);
        if constexpr (TransferFunction::kIsReading || TransferFunction::kIsRemapping)
        {
            if constexpr (TransferFunction::kIsRemapping)
            {
                if (!transfer.IsReadingBack())
                    return;
            }
            map.clear();
            for (auto& entry : entries.m_Entries)
                map.insert(std::move(entry));
        }
    }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(m_Entries);
    }

    std::vector<std::pair<Key, Value>> m_Entries;
};

} // namespace Orvex
