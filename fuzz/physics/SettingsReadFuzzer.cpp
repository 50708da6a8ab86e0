// Reads the time manager, the 2D physics settings or the physics manager from
// arbitrary bytes, as the main data file hands them over, then runs what
// their values drive: the frames' fixed steps and a step of the 2D world.
// A frame that never finishes its fixed steps is reported as a failure.

#include "engine/core/CoreClasses.h"
#include "engine/core/ObjectModelStart.h"
#include "engine/core/object/ClassRegistry.h"
#include "engine/core/object/SerializeUtility.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics2d/Physics2DManager.h"
#include "engine/physics2d/Physics2DModule.h"
#include "engine/physics2d/Physics2DSettings.h"
#include "engine/player/TimeManager.h"
#include "engine/transfer/SerializeFlags.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace Orvex
{
namespace
{
// More fixed steps than the largest settings give in the frames run here.
constexpr int kMaxFixedStepsPerFrame = 1000000;

void RegisterSettingsClasses()
{
    RegisterClassWithCallbacks<TimeManager>(&TimeManager::InitializeClass, nullptr, &TimeManager::CleanupClass);
    RegisterPhysics2DClasses();
    RegisterPhysicsClassCallbacks();
}

bool Initialize()
{
    StartObjectModel({&RegisterCoreClassCallbacks, &RegisterSettingsClasses});
    return true;
}

template <class T>
T* Read(const std::vector<std::uint8_t>& bytes)
{
    T* object = ProduceObject<T>();
    ReadObjectFromVector(*object, bytes, kTransferSerializedFile);
    object->CheckConsistency();
    object->AwakeAfterLoad(kAwakeFromFile);
    return object;
}

void RunFrames(TimeManager& time)
{
    for (int frame = 0; frame < 4; ++frame)
    {
        time.Update();
        int steps = 0;
        while (time.StepFixedTime())
            if (++steps > kMaxFixedStepsPerFrame)
                std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool initialized = Initialize();
    (void)initialized;
    if (size < 1)
        return 0;
    const std::vector<std::uint8_t> bytes(data + 1, data + size);
    switch (data[0] % 3)
    {
    case 0:
    {
        TimeManager* time = Read<TimeManager>(bytes);
        RunFrames(*time);
        DestroySingleObject(time);
        break;
    }
    case 1:
    {
        Physics2DSettings* settings = Read<Physics2DSettings>(bytes);
        if (b2World* world = GetPhysics2DWorld())
            world->Step(0.02f, settings->GetVelocityIterations(), settings->GetPositionIterations());
        DestroySingleObject(settings);
        break;
    }
    default:
        DestroySingleObject(Read<PhysicsManager>(bytes));
        break;
    }
    return 0;
}

} // namespace Orvex
