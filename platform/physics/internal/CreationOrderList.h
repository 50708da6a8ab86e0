#pragma once

// A scene's list kept in the order its actors were made (by serial). Taking
// an entry out leaves a hole rather than shifting every later entry, so
// releasing a whole scene one actor at a time stays linear. The holes close
// when the list is next walked, or before an entry goes in anywhere but the
// end: every walk sees exactly what a plain ordered vector would hold, in the
// same order. A hole is a value-initialised entry, so live entries are never
// that (pointers are never null). Changing the list and Entries() (which
// closes holes even on a const list) are for the owning thread only;
// ForEachLive only reads, so other threads may use it while no one changes
// the list.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::physics
{

template <class T>
class CreationOrderList
{
public:
    // At its place by serial: appended for the newest, into its own hole when
    // it left one, else after the holes close.
    void Insert(std::uint64_t serial, const T& value)
    {
        if (m_Serials.empty() || serial > m_Serials.back())
        {
            m_Serials.push_back(serial);
            m_Values.push_back(value);
            return;
        }
        // An actor coming back (a flag or count changed) refills the hole it left.
        auto place = std::lower_bound(m_Serials.begin(), m_Serials.end(), serial);
        T& slot = m_Values[static_cast<std::size_t>(place - m_Serials.begin())];
        if (*place == serial && slot == T{})
        {
            slot = value;
            --m_Holes;
            return;
        }
        CloseHoles();
        place = std::lower_bound(m_Serials.begin(), m_Serials.end(), serial);
        const auto offset = place - m_Serials.begin();
        m_Serials.insert(place, serial);
        m_Values.insert(m_Values.begin() + offset, value);
    }

    // Leaves a hole where the entry of this serial is; false when none is there.
    bool Remove(std::uint64_t serial)
    {
        const auto place = std::lower_bound(m_Serials.begin(), m_Serials.end(), serial);
        if (place == m_Serials.end() || *place != serial)
            return false;
        T& value = m_Values[static_cast<std::size_t>(place - m_Serials.begin())];
        if (value == T{})
            return false;
        value = T{};
        ++m_Holes;
        // Holes at the end go at once: releasing newest first never leaves any.
        while (!m_Values.empty() && m_Values.back() == T{})
        {
            m_Values.pop_back();
            m_Serials.pop_back();
            --m_Holes;
        }
        return true;
    }

    // The live entry of this serial, or null.
    T* Find(std::uint64_t serial)
    {
        const auto place = std::lower_bound(m_Serials.begin(), m_Serials.end(), serial);
        if (place == m_Serials.end() || *place != serial)
            return nullptr;
        T& value = m_Values[static_cast<std::size_t>(place - m_Serials.begin())];
        return value == T{} ? nullptr : &value;
    }

    void Clear()
    {
        m_Serials.clear();
        m_Values.clear();
        m_Holes = 0;
    }

    // The live entries in creation order.
    const std::vector<T>& Entries() const
    {
        CloseHoles();
        return m_Values;
    }
    // Calls visit(entry) for the live entries in creation order until it
    // answers false, stepping over the holes instead of closing them.
    template <class Visit>
    void ForEachLive(Visit&& visit) const
    {
        for (const T& value : m_Values)
            if (!(value == T{}) && !visit(value))
                return;
    }
    // The serial of Entries()[index].
    std::uint64_t SerialAt(std::size_t index) const { return m_Serials[index]; }

    std::size_t Size() const { return m_Values.size() - m_Holes; }
    bool Empty() const { return Size() == 0; }
    bool HasHoles() const { return m_Holes != 0; }

private:
    void CloseHoles() const
    {
        if (m_Holes == 0)
            return;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < m_Values.size(); ++i)
        {
            if (m_Values[i] == T{})
                continue;
            m_Values[kept] = m_Values[i];
            m_Serials[kept] = m_Serials[i];
            ++kept;
        }
        m_Values.resize(kept);
        m_Serials.resize(kept);
        m_Holes = 0;
    }

    mutable std::vector<std::uint64_t> m_Serials;
    mutable std::vector<T> m_Values;
    mutable std::size_t m_Holes = 0;
};

} // namespace platform::physics
