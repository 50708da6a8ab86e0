/*
 * Decides which component classes need each other, exclude each other or may repeat on one game
 * object. The rules are written as class names and turned into class IDs at the first query, so
 * the object registry must know its classes by then. Requirement and conflict rules spread to
 * derived classes, while the list of repeatable classes names each class itself. The queries share
 * one set of tables, and the two functions that take a game object build on the plain lookups.
 */
#include "engine/core/internal/ComponentRequirements.h"

#include "engine/base/RuntimeInitialize.h"
#include "engine/core/scene/GameObject.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace Orvex
{
namespace
{
struct RuleTables
{
    std::map<int, std::vector<int>> required;
    std::map<int, std::vector<int>> conflicting;
    std::set<int> multiple;
    // Tells tables that merely exist from tables whose names have been resolved; creation leaves
    // it false.
    bool filled = false;
};

std::unique_ptr<RuleTables> gTables;

// In each pair the first class needs the second. A class may appear in several pairs, as Joint2D
// does, and then collects all of their requirements.
const char* const kRequiredRules[][2] = {
    {"Renderer", "Transform"},
    {"MeshFilter", "Transform"},
    {"ParticleAnimator", "Transform"},
    {"EllipsoidParticleEmitter", "Transform"},
    {"WorldParticleCollider", "Transform"},
    {"ParticleSystem", "Transform"},
    {"ParticleSystemRenderer", "Transform"},
    {"Camera", "Transform"},
    {"Light", "Transform"},
    {"SpriteRenderer", "Transform"},
    {"Rigidbody", "Transform"},
    {"Rigidbody2D", "Transform"},
    {"Collider2D", "Transform"},
    {"Joint2D", "Transform"},
    {"Joint2D", "Rigidbody2D"},
    {"GUIElement", "Transform"},
    {"AudioSource", "Transform"},
    {"AudioListener", "Transform"},
    {"AudioReverbZone", "Transform"},
    {"AudioLowPassFilter", "AudioBehaviour"},
    {"AudioEchoFilter", "AudioBehaviour"},
    {"AudioDistortionFilter", "AudioBehaviour"},
    {"AudioReverbFilter", "AudioBehaviour"},
    {"AudioHighPassFilter", "AudioBehaviour"},
    {"AudioChorusFilter", "AudioBehaviour"},
    {"TextMesh", "Transform"},
    {"TextMesh", "MeshRenderer"},
    {"Collider", "Transform"},
    {"Joint", "Rigidbody"},
    {"ConstantForce", "Rigidbody"},
    {"FlareLayer", "Camera"},
    {"GUILayer", "Camera"},
    {"Halo", "Transform"},
    {"Canvas", "RectTransform"},
    {"Cloth", "Transform"},
    {"ClothRenderer", "InteractiveCloth"},
    {"SkinnedCloth", "SkinnedMeshRenderer"},
};

// 3D and 2D physics never share a game object; sprites and meshes neither.
const char* const kPhysics3D[] = {"Rigidbody", "Collider", "Joint", "ConstantForce"};
const char* const kPhysics2D[] = {"Rigidbody2D", "Collider2D", "Joint2D"};
// Each pair is listed in both directions, because a lookup starts from the class being added and
// sees only that class's own list.
const char* const kMeshAndSpriteConflicts[][2] = {
    {"MeshFilter", "SpriteRenderer"},
    {"MeshRenderer", "SpriteRenderer"},
    {"SpriteRenderer", "MeshFilter"},
    {"SpriteRenderer", "MeshRenderer"},
};

const char* const kMultipleInstanceClasses[] = {
    "SpringJoint2D",    "DistanceJoint2D", "HingeJoint2D",      "SliderJoint2D",     "WheelJoint2D",    "HingeJoint",
    "FixedJoint",       "CharacterJoint",  "ConfigurableJoint", "SpringJoint",       "AudioSource",     "OffMeshLink",
    "Skybox",           "NetworkView",     "BoxCollider",       "SphereCollider",    "CapsuleCollider", "MeshCollider",
    "CircleCollider2D", "BoxCollider2D",   "EdgeCollider2D",    "PolygonCollider2D",
};

// Keeps the list ascending and free of duplicates: 20 put into {4, 54} gives {4, 20, 54}, and a
// second 20 changes nothing. Repeats can occur when rules on a class and on its base name the same
// other class.
void InsertSorted(std::vector<int>& list, int classID)
{
    auto position = std::lower_bound(list.begin(), list.end(), classID);
    if (position == list.end() || *position != classID)
        list.insert(position, classID);
}

// A rule on a class holds for every class derived from it; names the registry lacks have no effect.
void RegisterRule(std::map<int, std::vector<int>>& table, const char* className, const char* otherName)
{
    const int classID = Object::StringToClassID(className);
    const int otherID = Object::StringToClassID(otherName);
    if (classID == kUndefinedClassID || otherID == kUndefinedClassID)
        return;
    std::vector<int> derived;
    Object::FindAllDerivedClasses(classID, derived, false);
    for (int derivedID : derived)
        InsertSorted(table[derivedID], otherID);
}

void FillTables(RuleTables& tables)
{
    tables.required.clear();
    tables.conflicting.clear();
    tables.multiple.clear();
    for (const auto& rule : kRequiredRules)
        RegisterRule(tables.required, rule[0], rule[1]);
    for (const auto& rule : kMeshAndSpriteConflicts)
        RegisterRule(tables.conflicting, rule[0], rule[1]);
    for (const char* a : kPhysics3D)
        for (const char* b : kPhysics2D)
            RegisterRule(tables.conflicting, a, b);
    for (const char* a : kPhysics2D)
        for (const char* b : kPhysics3D)
            RegisterRule(tables.conflicting, a, b);
    // Script components may always repeat; single-instance scripts are refused by their own rule.
    tables.multiple.insert(kMonoBehaviourClassID);
    // Unlike the rules above, these entries are not spread to derived classes; a derived class
    // must be listed by its own name to repeat.
    for (const char* name : kMultipleInstanceClasses)
    {
        const int classID = Object::StringToClassID(name);
        if (classID != kUndefinedClassID)
            tables.multiple.insert(classID);
    }
    tables.filled = true;
}

// Creates the tables if none exist and fills them once. Classes registered after the first query
// therefore get no rules until the tables are created afresh.
RuleTables& Tables()
{
    if (!gTables)
        CreateComponentRequirementTables();
    if (!gTables->filled)
        FillTables(*gTables);
    return *gTables;
}

// Searches without inserting, so asking about a class with no rules leaves the table unchanged and
// gives a shared empty list. Other references point into the tables and end with them.
const std::vector<int>& Lookup(const std::map<int, std::vector<int>>& table, int classID)
{
    static const std::vector<int> kNone;
    auto found = table.find(classID);
    return found == table.end() ? kNone : found->second;
}

const RegisterRuntimeInitializeAndCleanup sRequirementTables(&CreateComponentRequirementTables,
                                                             &DestroyComponentRequirementTables, 0);
} // namespace

void CreateComponentRequirementTables()
{
    // Any earlier tables are replaced by empty ones, which invalidates list references handed out
    // before.
    gTables = std::make_unique<RuleTables>();
}

void DestroyComponentRequirementTables()
{
    // A query after this point builds the tables again instead of failing.
    gTables.reset();
}

const std::vector<int>& GetRequiredComponentClasses(int classID)
{
    return Lookup(Tables().required, classID);
}

const std::vector<int>& GetConflictingComponentClasses(int classID)
{
    return Lookup(Tables().conflicting, classID);
}

bool AllowsMultipleComponents(int classID)
{
    return Tables().multiple.count(classID) != 0;
}

// Gives the conflicting component with the lowest index, or null when there is none.
Orvex::Component* FindConflictingComponent(const Orvex::GameObject& gameObject, int classID)
{
    const std::vector<int>& conflicts = GetConflictingComponentClasses(classID);
    if (conflicts.empty())
        return nullptr;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        const int storedClassID = gameObject.GetComponentClassIDAtIndex(i);
        for (int conflict : conflicts)
        {
            // The stored class may derive from the one in the rule: when Rigidbody2D is being
            // added, a component of a class derived from Collider matches the Collider entry.
            if (Object::IsDerivedFromClassID(storedClassID, conflict))
                return gameObject.GetComponentAtIndex(i);
        }
    }
    return nullptr;
}

// Refuses a second component of a class that may not repeat, counting derived ones too, and then
// any conflict. Missing required components are not considered, so a caller has to ask for those
// separately.
bool CanAddComponentOfClass(const Orvex::GameObject& gameObject, int classID)
{
    if (gameObject.CountDerivedComponents(classID) > 0 && !AllowsMultipleComponents(classID))
        return false;
    return FindConflictingComponent(gameObject, classID) == nullptr;
}

} // namespace Orvex
