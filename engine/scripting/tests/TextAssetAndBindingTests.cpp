/*
 * Checks how text asset bytes are stored when they are not valid UTF-8, and how the animation
 * binding for script components reads and writes a behaviour's enabled flag as a float.
 */
#include "engine/core/scene/Behaviour.h"
#include "engine/scripting/MonoBehaviourPropertyBinding.h"
#include "engine/scripting/TextAssetText.h"

#include <gtest/gtest.h>

namespace Orvex
{
TEST(TextAssetText, BrokenUTF8KeepsOnlyItsLowBytesUnlessForced)
{
    struct Case
    {
        std::string text;
        bool force;
        std::string stored;
    };
    // Valid UTF-8 is kept whole. Otherwise, unless forced, high bytes are dropped, and so is 0x7F:
    // the five bytes a, 0, b, 0x7F, 0xFF leave three. The explicit lengths keep the embedded null
    // from ending the string early.
    const Case cases[] = {
        {"\xC3\x28", false, "\x28"},
        {"\xC3\x28", true, "\xC3\x28"},
        {"caf\xC3\xA9 \xE2\x82\xAC", false, "caf\xC3\xA9 \xE2\x82\xAC"},
        {std::string("a\0b\x7F\xFF", 5), false, std::string("a\0b", 3)},
        {"\xE2\x82", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.stored, TextAssetStoredText(c.text, c.force)) << c.text;
}

namespace
{

class PlainBehaviour : public Behaviour
{
public:
    PlainBehaviour() : Behaviour(kMemBaseObject, kCreateObjectDefault) {}
};

} // namespace

TEST(MonoBehaviourPropertyBinding, DrivesTheEnabledFlag)
{
    RegisterMonoBehaviourPropertyBinding();
    IAnimationBinding* binding = GetAnimationBindingRegistry().Find(kMonoBehaviourClassID, kBindMonoBehaviour);
    ASSERT_NE(nullptr, binding);

    PlainBehaviour behaviour;
    EXPECT_EQ(1.0f, binding->GetFloatValue(behaviour));
    // The size of the value decides, not its sign: 0.0005 counts as zero and disables, while
    // -0.002 enables.
    binding->SetFloatValue(behaviour, 0.0005f);
    EXPECT_FALSE(behaviour.GetEnabled());
    EXPECT_EQ(0.0f, binding->GetFloatValue(behaviour));
    binding->SetFloatValue(behaviour, -0.002f);
    EXPECT_TRUE(behaviour.GetEnabled());

    EXPECT_TRUE(binding->GenerateBinding("m_Enabled", false));
    EXPECT_FALSE(binding->GenerateBinding("m_Enabled", true));
    EXPECT_FALSE(binding->GenerateBinding("m_Speed", false));
    EXPECT_EQ(100001, binding->GetValueType());
    EXPECT_EQ(0, binding->GetPPtrValue(behaviour));

    // Unregistering leaves the shared registry without this binding for whatever runs next in the
    // process.
    UnregisterMonoBehaviourPropertyBinding();
    EXPECT_EQ(nullptr, GetAnimationBindingRegistry().Find(kMonoBehaviourClassID, kBindMonoBehaviour));
}

} // namespace Orvex
