/*
 * Checks that a default-constructed GUIInputEvent is zero apart from its type, and that copy
 * construction, assignment and self-assignment each leave the event with a command name it can use
 * on its own.
 */
#include "engine/core/messages/InputEvent.h"

#include <gtest/gtest.h>

#include <memory>

namespace Orvex
{
TEST(GUIInputEvent, DefaultsToTypeElevenAndZeroes)
{
    const GUIInputEvent event;
    EXPECT_EQ(event.type, 11);
    EXPECT_EQ(event.mousePosition[0], 0.0f);
    EXPECT_EQ(event.delta[1], 0.0f);
    EXPECT_EQ(event.button, 0);
    EXPECT_EQ(event.modifiers, 0);
    EXPECT_EQ(event.pressure, 0.0f);
    EXPECT_EQ(event.clickCount, 0);
    EXPECT_EQ(event.character, 0);
    EXPECT_EQ(event.keyCode, 0);
    EXPECT_EQ(event.commandName, nullptr);
}

TEST(GUIInputEvent, CopiesOwnTheirCommandName)
{
    auto source = std::make_unique<GUIInputEvent>();
    source->type = 13;
    source->mousePosition[0] = 4;
    source->keyCode = 27;
    source->SetCommandName("Copy");
    const GUIInputEvent copy(*source);
    GUIInputEvent assigned;
    assigned = *source;
    // Destroying the source before the checks makes them depend on each copy holding its own text
    // instead of the source's pointer.
    source.reset();
    ASSERT_NE(copy.commandName, nullptr);
    EXPECT_STREQ(copy.commandName, "Copy");
    EXPECT_STREQ(assigned.commandName, "Copy");
    EXPECT_EQ(copy.type, 13);
    EXPECT_EQ(assigned.mousePosition[0], 4.0f);
    EXPECT_EQ(assigned.keyCode, 27);

    assigned = GUIInputEvent();
    EXPECT_EQ(assigned.commandName, nullptr) << "the old name is released, none taken";
    GUIInputEvent self = copy;
    // Going through *& still assigns the object to itself; an assignment that released the old
    // name before copying it would lose "Copy" here.
    self = *&self;
    EXPECT_STREQ(self.commandName, "Copy");
}

} // namespace Orvex
