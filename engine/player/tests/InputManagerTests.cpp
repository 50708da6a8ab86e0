/*
 * Checks the input manager from key names and default axes to smoothing, joysticks, mouse and
 * storage. Most tests set raw state, run Frame and read the axes. Frame calls ProcessInput, which
 * works out axis values, and then NextFrame, which ends the one-frame state; tests that look at
 * presses or mouse movement call the two apart.
 */
#include "engine/player/InputManager.h"
#include "engine/player/tests/support/PlayerTestSupport.h"

#include "engine/core/object/SerializeUtility.h"

#include <gtest/gtest.h>

namespace Orvex
{
namespace
{

constexpr float kFrame = 1.0f / 60.0f;

class InputManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { m_Input = ProduceObject<InputManager>(); }
    void TearDown() override { DestroySingleObject(m_Input); }

    void Frame()
    {
        m_Input->ProcessInput(kFrame);
        m_Input->NextFrame();
    }
    void Press(const char* key) { m_Input->SetKeyState(KeyNameToCode(key), true); }
    void Release(const char* key) { m_Input->SetKeyState(KeyNameToCode(key), false); }

    InputManager* m_Input = nullptr;
};

TEST(KeyNames, Table)
{
    // Mostly the ends of each named range. Numbered joysticks take 20 codes each from 350, so
    // joystick 11 button 19 is 350 + 10 * 20 + 19 = 569, the last valid code.
    const std::pair<int, const char*> named[] = {
        {8, "backspace"},
        {13, "return"},
        {34, "\""},
        {48, "0"},
        {64, "@"},
        {92, "\\"},
        {97, "a"},
        {122, "z"},
        {127, "delete"},
        {160, "world 0"},
        {255, "world 95"},
        {256, "[0]"},
        {270, "[+]"},
        {271, "enter"},
        {281, "page down"},
        {282, "f1"},
        {296, "f15"},
        {313, "alt gr"},
        {322, "undo"},
        {323, "mouse 0"},
        {329, "mouse 6"},
        {330, "joystick button 0"},
        {349, "joystick button 19"},
        {350, "joystick 1 button 0"},
        {569, "joystick 11 button 19"},
    };
    for (const auto& [code, name] : named)
    {
        EXPECT_EQ(KeyCodeToName(code), name) << code;
        EXPECT_EQ(KeyNameToCode(name), code) << name;
    }
    // Gaps inside the table as well as both outsides. 65 and 90 are the ASCII capitals A and Z:
    // letter keys are named by their lower-case codes only.
    for (int unnamed : {0, 37, 65, 90, 123, 297, 299, 570, -1})
        EXPECT_EQ(KeyCodeToName(unnamed), "") << unnamed;
    // Unknown and empty names both give 0, the code for no key.
    EXPECT_EQ(KeyNameToCode("no such key"), 0);
    EXPECT_EQ(KeyNameToCode(""), 0);
}

TEST_F(InputManagerTest, DefaultAxes)
{
    const std::vector<InputAxis>& axes = m_Input->GetAxes();
    // Names repeat on purpose: several axes may share one name, such as the key and joystick
    // versions of "Horizontal", and a lookup by name combines them.
    const char* names[] = {
        "Horizontal", "Vertical", "Fire1", "Fire2", "Fire3", "Jump", "Mouse X", "Mouse Y", "Mouse ScrollWheel",
        "Horizontal", "Vertical", "Fire1", "Fire2", "Fire3", "Jump", "Submit",  "Submit",  "Cancel"};
    ASSERT_EQ(axes.size(), 18u);
    for (std::size_t i = 0; i < axes.size(); ++i)
        EXPECT_EQ(axes[i].name, names[i]) << i;
    EXPECT_EQ(axes[0].positiveButton, 275);
    EXPECT_EQ(axes[0].altNegativeButton, 'a');
    EXPECT_EQ(axes[2].altPositiveButton, 323);
    EXPECT_EQ(axes[8].axis, 2);
    EXPECT_EQ(axes[10].type, InputAxis::kJoystickAxis);
    EXPECT_TRUE(axes[10].invert);
    EXPECT_EQ(axes[16].altPositiveButton, 32);
}

TEST_F(InputManagerTest, KeyAxisRisesSnapsAndFalls)
{
    Press("right");
    for (int frame = 1; frame <= 20; ++frame)
    {
        Frame();
        // Rises by 0.05 a frame, reaching 1 on frame 20, where it is capped.
        EXPECT_NEAR(m_Input->GetAxis("Horizontal"), std::min(1.0f, 0.05f * frame), 1e-4) << frame;
    }
    EXPECT_EQ(m_Input->GetAxis("Horizontal"), 1.0f);
    EXPECT_EQ(m_Input->GetAxisRaw("Horizontal"), 1.0f);

    Release("right");
    Frame();
    // The smoothed value falls by one step, 1 - 0.05, while the raw value drops to 0 at once.
    EXPECT_NEAR(m_Input->GetAxis("Horizontal"), 0.95f, 1e-4);
    EXPECT_EQ(m_Input->GetAxisRaw("Horizontal"), 0.0f);

    Press("left"); // snaps through 0 first
    Frame();
    EXPECT_EQ(m_Input->GetAxis("Horizontal"), 0.0f);
    Frame();
    EXPECT_NEAR(m_Input->GetAxis("Horizontal"), -0.05f, 1e-4);
}

TEST_F(InputManagerTest, ButtonAxisAndEdgesOfAShortPress)
{
    Press("left ctrl");
    Frame();
    // Unlike "Horizontal", this axis reaches its full value in one frame and returns to 0 in one.
    EXPECT_EQ(m_Input->GetAxis("Fire1"), 1.0f);
    Release("left ctrl");
    Frame();
    EXPECT_EQ(m_Input->GetAxis("Fire1"), 0.0f);

    // Pressed and released between two frames: still a press for that frame.
    Press("space");
    Release("space");
    const int space = KeyNameToCode("space");
    // With no NextFrame in between, the key reads as held, pressed and released all at once.
    EXPECT_TRUE(m_Input->GetKey(space));
    EXPECT_TRUE(m_Input->GetKeyDown(space));
    EXPECT_TRUE(m_Input->GetKeyUp(space));
    EXPECT_TRUE(m_Input->GetButtonDown("Jump"));
    // Has to run before NextFrame, which forgets the short press; in the other order the axis
    // would never see it.
    m_Input->ProcessInput(kFrame);
    EXPECT_EQ(m_Input->GetAxis("Jump"), 1.0f);
    m_Input->NextFrame();
    EXPECT_FALSE(m_Input->GetKey(space));
    EXPECT_FALSE(m_Input->GetButtonDown("Jump"));
    EXPECT_FALSE(m_Input->GetButtonDown("Nothing"));
}

TEST_F(InputManagerTest, KeyCodesAndMouseButtonsAreChecked)
{
    m_Input->SetKeyState(kMouseButton0Key + 6, true);
    m_Input->SetKeyState(kJoystickButton0Key, true); // key 330 = "mouse 7" if unchecked
    EXPECT_TRUE(m_Input->GetMouseButton(6));
    EXPECT_TRUE(m_Input->GetMouseButtonDown(6));
    // Added to the first mouse code, 323, these land on other keys or outside the table: 7 gives
    // 330, the joystick button set above, -1 gives 322, and 246 gives 569, the last key.
    for (int button : {7, -1, 246, 1000})
    {
        EXPECT_FALSE(m_Input->GetMouseButton(button)) << button;
        EXPECT_FALSE(m_Input->GetMouseButtonDown(button)) << button;
        EXPECT_FALSE(m_Input->GetMouseButtonUp(button)) << button;
    }
    for (int code : {-1, 570})
    {
        EXPECT_FALSE(InputManager::IsValidKeyCode(code));
        EXPECT_FALSE(m_Input->GetKey(code));
    }
    m_Input->SetKeyState(0, true);
    EXPECT_TRUE(InputManager::IsValidKeyCode(0)); // "none": valid, never pressed
    EXPECT_FALSE(m_Input->GetKey(0));
    EXPECT_TRUE(InputManager::IsValidKeyCode(569));
}

TEST_F(InputManagerTest, JoystickAxesCombineWithDeadZoneAndInversion)
{
    struct Row
    {
        float position;
        float expected;
    };
    // The dead zone is 0.19 and the rest is stretched back to 0..1: 0.1 gives 0, 0.6 gives 0.41 /
    // 0.81 = 0.506, and 1.5 is limited to 1.
    const Row rows[] = {{0.1f, 0.0f}, {0.6f, (0.6f - 0.19f) / 0.81f}, {-0.6f, -(0.6f - 0.19f) / 0.81f}, {1.5f, 1.0f}};
    for (const Row& row : rows)
    {
        m_Input->SetJoystickPosition(3, 0, row.position);
        m_Input->SetJoystickPosition(3, 1, row.position);
        Frame();
        EXPECT_NEAR(m_Input->GetAxis("Horizontal"), row.expected, 1e-5) << row.position;
        // The vertical joystick axis is inverted, hence the opposite sign for the same position.
        EXPECT_NEAR(m_Input->GetAxis("Vertical"), -row.expected, 1e-5) << row.position;
    }
    // The largest magnitude of all joysticks wins; the lowest number on ties.
    m_Input->SetJoystickPosition(2, 0, -0.9f);
    m_Input->SetJoystickPosition(5, 0, 0.9f);
    // Joystick 3 still holds the last row's position, which would outweigh 0.9.
    m_Input->SetJoystickPosition(3, 0, 0.0f);
    Frame();
    // Joystick 0 stands for all joysticks combined. Numbers 2 and 5 tie at 0.9, so number 2 and
    // its negative sign win.
    EXPECT_FLOAT_EQ(m_Input->GetJoystickPosition(0, 0), -0.9f);
    m_Input->SetJoystickPosition(12, 0, 1.0f); // ignored
    EXPECT_EQ(m_Input->GetJoystickPosition(12, 0), 0.0f);
    EXPECT_EQ(m_Input->GetJoystickPosition(0, 20), 0.0f);

    // Keys and joystick share "Horizontal": the larger magnitude answers.
    Press("right");
    Frame();
    // After one frame the key axis is only at 0.05, while the joystick gives -0.71 / 0.81 =
    // -0.877, so the joystick's value is returned.
    EXPECT_NEAR(m_Input->GetAxis("Horizontal"), -(0.9f - 0.19f) / 0.81f, 1e-5);
}

TEST_F(InputManagerTest, MouseAxes)
{
    m_Input->SetMouseDelta({10, -20});
    m_Input->SetScrollDelta({3, 4});
    m_Input->ProcessInput(kFrame);
    // Movement is scaled by 0.1 and not limited to 1: -20 gives -2. The wheel axis takes the
    // second scroll component, 4, and gives 0.4.
    EXPECT_FLOAT_EQ(m_Input->GetAxis("Mouse X"), 1.0f);
    EXPECT_FLOAT_EQ(m_Input->GetAxis("Mouse Y"), -2.0f);
    EXPECT_FLOAT_EQ(m_Input->GetAxis("Mouse ScrollWheel"), 0.4f);
    m_Input->NextFrame();
    // NextFrame drops the movement, but the axis shows it only once it has been processed again.
    m_Input->ProcessInput(kFrame);
    EXPECT_EQ(m_Input->GetAxis("Mouse X"), 0.0f);
}

TEST_F(InputManagerTest, AxesAreStoredByKeyName)
{
    InputManager* loaded = ProduceObject<InputManager>();
    // Two axes rather than 18, so the size check below can tell loaded axes from defaults.
    m_Input->GetAxes().resize(2);
    m_Input->GetAxes()[1].positiveButton = 37; // a code without a name is stored as ""
    std::vector<std::uint8_t> bytes;
    WriteObjectToVector(*m_Input, bytes);
    ReadObjectFromVector(*loaded, bytes);
    ASSERT_EQ(loaded->GetAxes().size(), 2u); // loaded axes replace the defaults
    EXPECT_EQ(loaded->GetAxes()[0].positiveButton, KeyNameToCode("right"));
    EXPECT_EQ(loaded->GetAxes()[0].altNegativeButton, KeyNameToCode("a"));
    EXPECT_EQ(loaded->GetAxes()[0].sensitivity, 3.0f);
    EXPECT_TRUE(loaded->GetAxes()[0].snap);
    // The empty name written for code 37 reads back as 0, so a code without a name does not
    // survive storage.
    EXPECT_EQ(loaded->GetAxes()[1].positiveButton, 0);
    // Finding the text in the raw bytes shows that the key's name was written, not its number.
    const std::string stored(bytes.begin(), bytes.end());
    EXPECT_NE(stored.find("right"), std::string::npos);

    // Type names and versions describe the stored layout, so a change to either shows up here.
    TypeTree tree;
    GenerateTypeTree(*m_Input, tree);
    EXPECT_EQ(tree.m_Type, "InputManager");
    EXPECT_EQ(tree.m_Version, 2);
    ASSERT_EQ(tree.m_Children.size(), 1u);
    const TypeTree& axes = tree.m_Children.front();
    EXPECT_EQ(axes.m_Type, "vector");
    EXPECT_EQ(axes.m_MetaFlag & 0x800, 0x800);
    // The vector's first child is its array node, and the last child of that describes one
    // element.
    const TypeTree& element = axes.m_Children.front().m_Children.back();
    EXPECT_EQ(element.m_Type, "InputAxis");
    EXPECT_EQ(element.m_Version, 3);
    DestroySingleObject(loaded);

    loaded = ProduceObject<InputManager>();
    loaded->Reset();
    EXPECT_EQ(loaded->GetAxes().size(), 18u);
    DestroySingleObject(loaded);
}

TEST_F(InputManagerTest, ResetInputAxesClearsEverything)
{
    Press("right");
    m_Input->SetJoystickPosition(1, 1, 0.5f);
    Frame();
    // This call alone clears the held key, the axis value and the joystick position; no release is
    // sent.
    m_Input->CheckConsistency();
    EXPECT_EQ(m_Input->GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(m_Input->GetKey(KeyNameToCode("right")));
    EXPECT_EQ(m_Input->GetJoystickPosition(1, 1), 0.0f);
}

} // namespace

} // namespace Orvex
