/*
 * Reads the global managers out of one serialized file and puts them into the slots of the manager
 * context. Both loaders first collect a sorted list of class and instance IDs, then look up the
 * class each slot expects. The preload fills a short fixed set of slots and stops at the first one
 * missing, while the full load walks the whole table and builds absent managers from code. Each
 * answers an error text.
 */
#include "engine/serialize/persistent/GlobalManagerLoading.h"

#include "engine/base/Log.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/object/Object.h"
#include "engine/serialize/persistent/PersistentManager.h"

#include <algorithm>

namespace Orvex
{
namespace
{
// These are slot indices into the context's tables, not class IDs. Slots are filled in this order,
// so a failure leaves the later ones untouched.
constexpr int kStartupPreloadOrder[] = {kPlayerSettingsManager, kInputManager, kBuildSettingsManager,
                                        kGraphicsSettingsManager, kQualitySettingsManager};

Object* FindManagerInList(const ManagerList& list, int classID)
{
    // Needs the list sorted by class ID. When a class occurs twice, the first entry wins, which
    // the stable sort makes the one the file listed first.
    auto found = std::lower_bound(list.begin(), list.end(), classID,
                                  [](const std::pair<int, int>& entry, int id) { return entry.first < id; });
    if (found == list.end() || found->first != classID)
        return nullptr;
    Object* object = InstanceIDToObject(found->second);
    return object != nullptr && object->IsDerivedFrom(classID) ? object : nullptr;
}
} // namespace

void CollectGlobalManagersOfFile(const std::string& pathName, ManagerList& list)
{
    PersistentManager& manager = GetPersistentManager();
    // GetSerializedFile expects this lock, and holding it to the end keeps another thread from
    // closing the stream while its raw pointer is in use. GetInstanceIDForPath locks the same
    // mutex again inside.
    manager.Lock();
    if (SerializedFile* file = manager.GetSerializedFile(pathName))
    {
        std::vector<int> localIDs;
        file->GetAllFileIDs(localIDs);
        for (int localID : localIDs)
        {
            const int classID = file->GetClassID(localID);
            if (Object::IsDerivedFromClassID(classID, kGlobalGameManagerClassID))
                list.emplace_back(classID, manager.GetInstanceIDForPath(pathName, localID));
        }
        // Entries are appended, so the whole list is sorted again, including whatever the caller
        // already had in it.
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    manager.Unlock();
}

std::string PreloadStartupManagers(const std::string& pathName)
{
    ManagerList list;
    CollectGlobalManagersOfFile(pathName, list);
    ManagerContext& context = GetManagerContext();
    for (int i = 0; i < static_cast<int>(std::size(kStartupPreloadOrder)); ++i)
    {
        const int index = kStartupPreloadOrder[i];
        const int classID = context.classIDs[index];
        Object* manager = FindManagerInList(list, classID);
        context.managers[index] = manager;
        if (manager == nullptr || !manager->IsDerivedFrom(classID))
            return LogFormat("Could..... not preload global game manager #%i   i=%i", index, i);
    }
    return {};
}

std::string PlayerLoadGlobalManagers(const std::string& pathName)
{
    ManagerList list;
    CollectGlobalManagersOfFile(pathName, list);
    ManagerContext& context = GetManagerContext();
    for (int index = 0; index < kGlobalManagerCount; ++index)
    {
        const int classID = context.classIDs[index];
        // A slot without a class is cleared explicitly, so no earlier pointer stays in it.
        if (classID == kUndefinedClassID)
        {
            context.managers[index] = nullptr;
            continue;
        }
        Object* manager = FindManagerInList(list, classID);
        if (manager == nullptr)
        {
            manager = CreateGameManagerFromCode(classID);
            PrintConsole("Loading manager failed, creating from code %d\n", classID);
        }
        context.managers[index] = manager;
    }
    // Runs once every slot has been written. If it reports a problem, the low instance IDs are not
    // reserved.
    const std::string problems = ValidateGlobalManagers();
    if (!problems.empty())
        return LogFormat("PlayerLoadGlobalManagers: %s\n", problems.c_str());
    GetPersistentManager().ReserveLowInstanceIDs();
    return {};
}

} // namespace Orvex
