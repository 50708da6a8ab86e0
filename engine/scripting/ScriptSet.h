#pragma once

// The script assets known to the runtime: references kept sorted by instance
// ID, serialized as a "set" of "PPtr<MonoScript>".

#include "engine/core/object/PPtr.h"

#include <algorithm>
#include <vector>

namespace Orvex
{
class MonoScriptReference : public SerializedReference<MonoScriptReference, MonoScriptReference>
{
public:
    static const char* GetClassStringStatic() { return "MonoScript"; }

    MonoScriptReference() = default;
    explicit MonoScriptReference(int instanceID) : m_InstanceID(instanceID) {}
    int GetInstanceID() const { return m_InstanceID; }
    void SetUnresolvedInstanceID(int instanceID) { m_InstanceID = instanceID; }
    bool operator<(const MonoScriptReference& other) const { return m_InstanceID < other.m_InstanceID; }
    bool operator==(const MonoScriptReference& other) const { return m_InstanceID == other.m_InstanceID; }

private:
    int m_InstanceID = 0;
};

class ScriptSet
{
public:
    using value_type = MonoScriptReference;

    static const char* GetTypeString() { return "set"; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(*this);
        if constexpr (TransferFunction::kIsReading)
            Normalize();
        else if constexpr (!TransferFunction::kIsWriting && !TransferFunction::kIsTypeTree)
            Normalize(); // remapping may have changed the IDs
    }

    // True when the ID was not in the set yet.
    bool Insert(int instanceID)
    {
        auto at = std::lower_bound(m_Items.begin(), m_Items.end(), MonoScriptReference(instanceID));
        if (at != m_Items.end() && at->GetInstanceID() == instanceID)
            return false;
        m_Items.insert(at, MonoScriptReference(instanceID));
        return true;
    }
    void Erase(int instanceID)
    {
        m_Items.erase(std::remove(m_Items.begin(), m_Items.end(), MonoScriptReference(instanceID)), m_Items.end());
    }

    // Calls match(instanceID) in instance-ID order until it answers true, and
    // drops the IDs for which alive(instanceID) is false on the way.
    template <class Alive, class Match>
    int FindFirst(Alive alive, Match match)
    {
        for (auto it = m_Items.begin(); it != m_Items.end();)
        {
            const int instanceID = it->GetInstanceID();
            if (!alive(instanceID))
            {
                it = m_Items.erase(it);
                continue;
            }
            if (match(instanceID))
                return instanceID;
            ++it;
        }
        return 0;
    }

    // The container operations the transfers use.
    void resize(size_t size) { m_Items.resize(size); }
    size_t size() const { return m_Items.size(); }
    MonoScriptReference* data() { return m_Items.data(); }
    auto begin() { return m_Items.begin(); }
    auto end() { return m_Items.end(); }
    auto begin() const { return m_Items.begin(); }
    auto end() const { return m_Items.end(); }

private:
    void Normalize()
    {
        std::sort(m_Items.begin(), m_Items.end());
        m_Items.erase(std::unique(m_Items.begin(), m_Items.end()), m_Items.end());
    }

    std::vector<MonoScriptReference> m_Items;
};

} // namespace Orvex
