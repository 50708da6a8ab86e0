/*
 * Builds the command lists of a script class once and hands them out by key. The first
 * GetScriptFieldCommands call for a class builds the lists of all cached keys together and
 * publishes them with one atomic exchange; later calls just load the pointer and search. Published
 * lists are not changed again, so readers need no lock.
 */
#include "engine/scripting/MonoScriptCache.h"
#include "engine/scripting/serialization/ScriptFieldCommands.h"

namespace Orvex
{
namespace
{
constexpr ScriptFieldCommandKey kCachedKeys[] = {kScriptFieldKeyRead, kScriptFieldKeyWrite, kScriptFieldKeyTypeTree,
                                                 kScriptFieldKeyRemap};

const ScriptFieldCommandList* FindScriptFieldCommands(const ScriptFieldCommandCache& cache, ScriptFieldCommandKey key)
{
    for (int i = 0; i < cache.count; ++i)
    {
        if (cache.entries[i].key == key)
            return &cache.entries[i].commands;
    }
    return nullptr;
}

ScriptFieldCommandCache* BuildCache(ScriptingClassPtr klass)
{
    auto* cache = new ScriptFieldCommandCache();
    for (ScriptFieldCommandKey key : kCachedKeys)
    {
        ScriptFieldCommandCache::Entry& entry = cache->entries[cache->count++];
        entry.key = key;
        BuildScriptFieldCommands(klass, key, 0, entry.commands, true);
    }
    return cache;
}
} // namespace

const ScriptFieldCommandList* GetScriptFieldCommands(MonoScriptCache* scriptCache, ScriptFieldCommandKey key)
{
    if (scriptCache == nullptr)
        return nullptr;
    // Pairs with the release in the exchange below: a thread that sees the pointer also sees the
    // finished lists.
    ScriptFieldCommandCache* cache = scriptCache->fieldCommands.load(std::memory_order_acquire);
    if (cache == nullptr)
    {
        // Built without a lock; a thread that loses the race drops its copy.
        ScriptFieldCommandCache* built = BuildCache(scriptCache->klass);
        // On failure the exchange puts the winner's pointer here.
        ScriptFieldCommandCache* expected = nullptr;
        if (scriptCache->fieldCommands.compare_exchange_strong(expected, built, std::memory_order_acq_rel))
            cache = built;
        else
        {
            DestroyScriptFieldCommandCache(built);
            cache = expected;
        }
    }
    return FindScriptFieldCommands(*cache, key);
}

void DestroyScriptFieldCommandCache(ScriptFieldCommandCache* cache)
{
    delete cache;
}

} // namespace Orvex
