#pragma once

// Builders of controller constants in an allocator, for tests, benchmarks,
// fuzzers and the data builder: parameters with defaults, 1D and 2D blend
// trees, states, transitions, state machines and layers.

#include "engine/animation/BlobAllocator.h"
#include "engine/animation/runtime/ControllerConstant.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace Orvex::animation_test
{
struct ParameterDesc
{
    std::string name;
    std::uint32_t type;
    float value = 0.0f; // default (bools: non-zero is true)
};

struct ConditionDesc
{
    std::uint32_t mode;
    std::string parameter;
    float threshold = 0.0f;
    float exitTime = 0.0f;
};

struct TransitionDesc
{
    std::uint32_t destination;
    float duration = 0.0f;
    std::vector<ConditionDesc> conditions;
    bool atomic = true;
    float offset = 0.0f;
    bool canTransitionToSelf = false;
};

class ControllerBuilder
{
public:
    explicit ControllerBuilder(kinemora::memory::Allocator& allocator) : m_Allocator(allocator) {}

    template <class T>
    T* Array(std::uint32_t count)
    {
        return m_Allocator.ConstructArray<T>(count);
    }

    // Parameters and their defaults, slots numbered per type.
    void Parameters(ControllerConstant& controller, const std::vector<ParameterDesc>& parameters);

    BlendTreeConstant* Leaf(std::uint32_t clipID, float duration = 1.0f);
    BlendTreeConstant* Tree1D(const std::string& parameter, const std::vector<float>& thresholds,
                              const std::vector<std::uint32_t>& clipIDs);
    // blendType 1 (simple directional), 2 (freeform directional) or 3 (freeform cartesian);
    // freeform trees get their pair data and all-pairs neighbour lists computed here.
    BlendTreeConstant* Tree2D(std::uint32_t blendType, const std::string& x, const std::string& y,
                              const std::vector<float2>& positions, const std::vector<std::uint32_t>& clipIDs);

    TransitionConstant* Transition(const TransitionDesc& desc);
    StateConstant* State(const std::string& name, BlendTreeConstant* tree,
                         const std::vector<TransitionDesc>& transitions, float speed = 1.0f);
    StateMachineConstant* Machine(const std::vector<StateConstant*>& states,
                                  const std::vector<TransitionDesc>& anyState = {}, std::uint32_t defaultState = 0);
    LayerConstant* Layer(std::uint32_t machine, float weight = 1.0f, std::int32_t blending = kLayerOverride);
    ControllerConstant* Controller(const std::vector<LayerConstant*>& layers,
                                   const std::vector<StateMachineConstant*>& machines,
                                   const std::vector<ParameterDesc>& parameters);

private:
    kinemora::memory::Allocator& m_Allocator;
};

// Numbers every state's leaves with one running total over the layers (the
// clip table of the animation set then has one entry per leaf); returns the total.
std::uint32_t AssignLeafIndexOffsets(ControllerConstant& controller);

// The fixture controller: parameters "Speed" (float), "Run" (bool), "Jump"
// (trigger); state "Idle" (leaf clip 1) -> "Move" (1D tree on Speed over
// clips 2 and 3) when Run, duration 0.25; "Move" -> "Idle" when Jump.
ControllerConstant* BuildTwoStateController(kinemora::memory::Allocator& allocator);

} // namespace Orvex::animation_test
