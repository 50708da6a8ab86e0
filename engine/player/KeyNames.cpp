/*
 * Translates between numeric key codes and key names through two maps built together. The
 * code-to-name map is filled first from a fixed list and several numeric ranges, and the reverse
 * map is then derived from it, so the two agree. Lookups work only between initialisation and
 * clean-up; outside that span they answer as if the key were unknown.
 */
#include "engine/player/KeyNames.h"

#include <cstdio>
#include <map>
#include <memory>

namespace Orvex
{
namespace
{

struct KeyNameMaps
{
    std::map<int, std::string> byCode;
    std::map<std::string, int> byName;
};

// Null until InitializeKeyNames runs and again after CleanupKeyNames; both lookups test it first.
std::unique_ptr<KeyNameMaps> gKeyNames;

// Formats with a single %d ignore b. The longest name made here, "joystick 11 button 19", fits the
// buffer easily.
std::string Formatted(const char* format, int a, int b = 0)
{
    char buffer[48];
    std::snprintf(buffer, sizeof(buffer), format, a, b);
    return buffer;
}

void BuildCodeNames(std::map<int, std::string>& names)
{
    const std::pair<int, const char*> kNamed[] = {
        {8, "backspace"},      {9, "tab"},           {12, "clear"},        {13, "return"},      {19, "pause"},
        {27, "escape"},        {32, "space"},        {127, "delete"},      {266, "[.]"},        {267, "[/]"},
        {268, "[*]"},          {269, "[-]"},         {270, "[+]"},         {271, "enter"},      {272, "equals"},
        {273, "up"},           {274, "down"},        {275, "right"},       {276, "left"},       {277, "insert"},
        {278, "home"},         {279, "end"},         {280, "page up"},     {281, "page down"},  {300, "numlock"},
        {301, "caps lock"},    {302, "scroll lock"}, {303, "right shift"}, {304, "left shift"}, {305, "right ctrl"},
        {306, "left ctrl"},    {307, "right alt"},   {308, "left alt"},    {309, "right cmd"},  {310, "left cmd"},
        {311, "left super"},   {312, "right super"}, {313, "alt gr"},      {314, "compose"},    {315, "help"},
        {316, "print screen"}, {317, "sys req"},     {318, "break"},       {319, "menu"},       {320, "power"},
        {321, "euro"},         {322, "undo"},
    };
    for (const auto& [code, name] : kNamed)
        names[code] = name;
    // Printable ASCII keys are named by their character ('%' has no key).
    for (int c = 33; c <= 64; ++c)
        if (c != 37)
            names[c] = std::string(1, static_cast<char>(c));
    // Starts at 91, so the capitals 65 to 90 get no entry: "a" gives 97, while "A" is not found.
    for (int c = 91; c <= 122; ++c)
        names[c] = std::string(1, static_cast<char>(c));
    for (int i = 0; i < 96; ++i)
        names[160 + i] = Formatted("world %d", i);
    for (int i = 0; i < 10; ++i)
        names[256 + i] = Formatted("[%d]", i);
    for (int i = 0; i < 15; ++i)
        names[282 + i] = Formatted("f%d", i + 1);
    for (int i = 0; i < kMouseButtonCount; ++i)
        names[kMouseButton0Key + i] = Formatted("mouse %d", i);
    // Each joystick takes a block of 20 codes: joystick 2 button 5 is 330 + 20 * 2 + 5 = 375.
    // Block 0 carries no joystick number in its names. The last code is 330 + 20 * 11 + 19 = 569,
    // just below kKeyCodeCount.
    for (int joystick = 0; joystick < kMaxJoysticks; ++joystick)
        for (int button = 0; button < kMaxJoystickButtons; ++button)
            names[kJoystickButton0Key + kMaxJoystickButtons * joystick + button] =
                joystick == 0 ? Formatted("joystick button %d", button)
                              : Formatted("joystick %d button %d", joystick, button);
}

} // namespace

void InitializeKeyNames()
{
    if (gKeyNames)
        return;
    gKeyNames = std::make_unique<KeyNameMaps>();
    BuildCodeNames(gKeyNames->byCode);
    // byCode is walked in ascending order and emplace keeps an existing entry, so if two codes
    // ever shared a name, the lower code would win.
    for (const auto& [code, name] : gKeyNames->byCode)
        gKeyNames->byName.emplace(name, code);
}

void CleanupKeyNames()
{
    gKeyNames.reset();
}

int KeyNameToCode(const std::string& name)
{
    if (!gKeyNames)
        return 0;
    const auto it = gKeyNames->byName.find(name);
    return it != gKeyNames->byName.end() ? it->second : 0;
}

std::string KeyCodeToName(int code)
{
    if (!gKeyNames)
        return std::string();
    const auto it = gKeyNames->byCode.find(code);
    return it != gKeyNames->byCode.end() ? it->second : std::string();
}

} // namespace Orvex
