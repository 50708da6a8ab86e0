#include "engine/core/messages/InputEvent.h"

#include <cstring>

namespace Orvex
{
namespace
{
char* CopyName(const char* name)
{
    if (name == nullptr)
        return nullptr;
    const std::size_t size = std::strlen(name) + 1;
    char* copy = new char[size];
    std::memcpy(copy, name, size);
    return copy;
}
} // namespace

void GUIInputEvent::CopyFrom(const GUIInputEvent& other)
{
    type = other.type;
    mousePosition[0] = other.mousePosition[0];
    mousePosition[1] = other.mousePosition[1];
    delta[0] = other.delta[0];
    delta[1] = other.delta[1];
    button = other.button;
    modifiers = other.modifiers;
    pressure = other.pressure;
    clickCount = other.clickCount;
    character = other.character;
    keyCode = other.keyCode;
    commandName = CopyName(other.commandName);
}

GUIInputEvent& GUIInputEvent::operator=(const GUIInputEvent& other)
{
    if (this == &other)
        return *this;
    delete[] commandName;
    CopyFrom(other);
    return *this;
}

GUIInputEvent::~GUIInputEvent()
{
    delete[] commandName;
}

void GUIInputEvent::SetCommandName(const char* name)
{
    delete[] commandName;
    commandName = CopyName(name);
}

} // namespace Orvex
