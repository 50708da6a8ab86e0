/*
 * Parses controller commands into plain records and then builds the controller's constant from
 * them in one go. The parsers append to a shared ControllerText, where a transition is kept by its
 * source state and names its destination by index, so both states must be described before it.
 * Build runs only once the whole text has parsed, so a bad command leaves the controller
 * untouched.
 */
#include "tools/databuilder/generators/AnimatorControllerContent.h"

#include "engine/animation/AnimationId.h"
#include "engine/animation/controller/AnimatorController.h"
#include "engine/animation/runtime/ValueArrays.h"
#include "engine/animation/runtime/tests/support/TestController.h"

#include <map>
#include <sstream>
#include <vector>

namespace Orvex
{
namespace
{
using namespace animation_test;

// One "state" or "blend" command, together with the transitions that leave it.
struct StateText
{
    std::string name;
    std::vector<std::uint32_t> clips;
    // Empty for a plain state; Build chooses between a single leaf and a blend tree by this.
    std::string parameter;
    // Runs parallel to clips for a blend and stays empty for a plain state.
    std::vector<float> thresholds;
    std::vector<TransitionDesc> transitions;
};

struct ControllerText
{
    std::vector<ParameterDesc> parameters;
    // Order matters: transitions refer to states by their index here, and Build keeps the same
    // order.
    std::vector<StateText> states;
};

bool ParseParameter(std::istringstream& in, ControllerText& text, std::string& error)
{
    static const std::map<std::string, std::uint32_t> kTypes{
        {"float", kValueFloat}, {"int", kValueInt}, {"bool", kValueBool}, {"trigger", kValueTrigger}};
    std::string name, type;
    float value = 0.0f;
    in >> name >> type;
    const auto found = kTypes.find(type);
    if (name.empty() || found == kTypes.end())
    {
        error = "param needs a name and a type (float, int, bool or trigger)";
        return false;
    }
    // The default value is optional, and one that cannot be read counts as 0.
    if (!(in >> value))
        value = 0.0f;
    text.parameters.push_back({name, found->second, value});
    return true;
}

// Serves both commands: a plain state takes one clip, a blend takes pairs until no full pair can
// be read.
bool ParseState(std::istringstream& in, bool blend, ControllerText& text, std::string& error)
{
    StateText state;
    in >> state.name;
    if (blend)
        in >> state.parameter;
    float threshold = 0.0f;
    std::uint32_t clip = 0;
    // "blend move speed 0 3 1 4" gives thresholds 0 and 1 and clips 3 and 4. A blend without a
    // parameter reads no pair either, so it is refused below for having no clips.
    while (blend ? static_cast<bool>(in >> threshold >> clip) : static_cast<bool>(in >> clip))
    {
        state.clips.push_back(clip);
        if (blend)
            state.thresholds.push_back(threshold);
        if (!blend)
            break;
    }
    if (state.name.empty() || state.clips.empty())
    {
        error = blend ? "blend needs a name, a parameter and <threshold> <clip> pairs" : "state needs a name and a clip";
        return false;
    }
    // Build stores only the first clip number and leaf k adds k to it, so clips 3, 4, 5 pass while
    // 3, 5 could not be expressed.
    for (std::size_t i = 1; i < state.clips.size(); ++i)
        if (state.clips[i] != state.clips[0] + i)
        {
            error = "the clips of blend '" + state.name + "' must be consecutive";
            return false;
        }
    text.states.push_back(state);
    return true;
}

// Attaches a transition with one condition to its source state; source and destination may be the
// same state.
bool ParseTransition(std::istringstream& in, ControllerText& text, std::string& error)
{
    static const std::map<std::string, std::uint32_t> kModes{
        {"if", kConditionIf}, {"ifnot", kConditionIfNot}, {"greater", kConditionGreater}, {"less", kConditionLess}};
    std::string from, to, mode, parameter;
    float duration = 0.0f, threshold = 0.0f;
    in >> from >> to >> duration >> mode >> parameter;
    in >> threshold;
    const auto found = kModes.find(mode);
    StateText* source = nullptr;
    std::uint32_t destination = 0;
    bool haveDestination = false;
    // Runs on past a match, so of two states with the same name the later one is taken.
    for (std::uint32_t s = 0; s < text.states.size(); ++s)
    {
        if (text.states[s].name == from)
            source = &text.states[s];
        if (text.states[s].name == to)
            destination = s, haveDestination = true;
    }
    if (!source || !haveDestination || found == kModes.end() || parameter.empty())
    {
        error = "transition needs two known states, a duration and a condition (if, ifnot, greater, less) on a parameter";
        return false;
    }
    // source points into text.states and stays valid because no state is added between the search
    // and this line.
    source->transitions.push_back({destination, duration, {{found->second, parameter, threshold}}});
    return true;
}

// Expects at least one state and, in each state, at least one clip; the parsing above ensures
// both.
void Build(AnimatorController& controller, const ControllerText& text)
{
    ControllerData& data = controller.GetData();
    // Must come before the builder starts to allocate, since the new constant is built with this
    // same allocator.
    data.GetAllocator().Reset();
    ControllerBuilder b(data.GetAllocator());
    std::vector<StateConstant*> states;
    for (const StateText& s : text.states)
    {
        std::vector<std::uint32_t> ids;
        for (std::uint32_t clip : s.clips)
            ids.push_back(clip + 1); // identifiers of the clips are their list numbers + 1
        // ids holds at least one entry, so ids[0] is valid for the plain state.
        BlendTreeConstant* tree = s.parameter.empty() ? b.Leaf(ids[0]) : b.Tree1D(s.parameter, s.thresholds, ids);
        states.push_back(b.State(s.name, tree, s.transitions));
        // Stores the text under its hash, so the name can be found again from the identifier.
        data.GetTOS()[ComputeAnimationId(s.name)] = s.name;
    }
    for (const ParameterDesc& p : text.parameters)
        data.GetTOS()[ComputeAnimationId(p.name)] = p.name;
    ControllerConstant* constant = b.Controller({b.Layer(0)}, {b.Machine(states)}, text.parameters);
    // Leaf k of a state plays clip list entry (its first clip + k).
    for (std::uint32_t s = 0; s < states.size(); ++s)
        states[s]->m_LeafInfoArray[0].m_IndexOffset = text.states[s].clips[0];
    data.SetConstant(constant);
}
} // namespace

bool FillControllerFromGenerator(Object& object, const std::string& generator, std::string& error)
{
    auto* controller = dynamic_cast<AnimatorController*>(&object);
    if (!controller)
    {
        error = "only an AnimatorController takes controller commands";
        return false;
    }
    ControllerText text;
    std::istringstream commands(generator);
    std::string command;
    while (std::getline(commands, command, ';'))
    {
        std::istringstream in(command);
        std::string word;
        // Blank pieces are skipped, so a ";" at the end of the text does no harm.
        if (!(in >> word))
            continue;
        bool ok = false;
        if (word == "param")
            ok = ParseParameter(in, text, error);
        else if (word == "state" || word == "blend")
            ok = ParseState(in, word == "blend", text, error);
        else if (word == "transition")
            ok = ParseTransition(in, text, error);
        else
            error = "unknown controller command '" + word + "' (param, state, blend, transition)";
        if (!ok)
            return false;
    }
    if (text.states.empty())
    {
        error = "a generated controller needs at least one state";
        return false;
    }
    Build(*controller, text);
    return true;
}

} // namespace Orvex
