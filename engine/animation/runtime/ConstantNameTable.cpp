/*
 * Gives a fixed list of names numeric ids and looks them up by position. The ids are computed from
 * the strings by ComputeAnimationId when the table is first asked for, and GetConstantNameID reads
 * through that same table, so no setup call is needed.
 */
#include "engine/animation/runtime/ConstantNameTable.h"

#include "engine/animation/AnimationId.h"

#include <array>

namespace Orvex
{
namespace
{
// A name's position is its index, so inserting or reordering entries changes what existing indices
// return. Too many names for kConstantNameCount fail to compile, but too few leave null pointers
// that would be passed to ComputeAnimationId.
constexpr const char* kNames[kConstantNameCount] = {
    "T", "Q", "S", "A", "B", "C", "D", "E", "X", "Y", "Z", "W", "Result", "Min", "Max", "Value", "MinMin", "MinMax",
    "MaxMin", "MaxMax", "In", "Out", "RangeA", "RangeB", "RangeC", "RangeD", "RangeE", "WeightA", "WeightB",
    "WeightC", "WeightD", "WeightE", "OutA", "OutB", "OutC", "OutD", "OutE", "Num", "Den", "Rem", "DampTime",
    "DeltaTime", "PreviousValue", "GravityWeight", "SrcRefX", "DstRefX", "SrcPivotX", "DstPivotX", "RefWeight",
    "PivotWeight", "XI", "XO", "Condition", "StateTime", "StateSpeed", "StateExitTime", "DoTransition",
    "NextStateStartTime", "TransitionDuration", "TransitionOffset", "TransitionStartTime", "StateMachineWeight",
    "TransitionTime", "BlendWeight", "StateWeight", "StabilizeFeet", "RootX", "LeftFoot.WeightT",
    "LeftFoot.WeightR", "RightFoot.WeightT", "RightFoot.WeightR", "ComputeSource", "LookAt", "LeftFootX",
    "RightFootX", "LeftFootSpeedT", "LeftFootSpeedQ", "RightFootSpeedT", "RightFootSpeedQ", "LeftFootStableT",
    "LeftFootStableQ", "RightFootStableT", "RightFootStableQ", "RootSpeedT", "RootSpeedQ", "RootStableT",
    "RootStableQ", "LeftFootProjX", "RightFootProjX", "PlantFeet", "LeftFootSafeX", "RightFootSafeX", "PositionX",
    "PositionY", "PositionZ", "QuaternionX", "QuaternionY", "QuaternionZ", "QuaternionW", "ScaleX", "ScaleY",
    "ScaleZ", "DynamicCurve"};
} // namespace

const ConstantName* GetConstantNameTable()
{
    // A local static is initialized once, even with several threads calling, and lives until
    // program exit, so callers may keep the returned pointer.
    static const std::array<ConstantName, kConstantNameCount> table = []
    {
        std::array<ConstantName, kConstantNameCount> built{};
        for (int i = 0; i < kConstantNameCount; ++i)
            built[i] = {ComputeAnimationId(kNames[i]), kNames[i]};
        return built;
    }();
    return table.data();
}

std::uint32_t GetConstantNameID(int index)
{
    // Indices outside the table, negative ones included, give 0 instead of reading past it.
    if (index < 0 || index >= kConstantNameCount)
        return 0;
    return GetConstantNameTable()[index].id;
}

} // namespace Orvex
