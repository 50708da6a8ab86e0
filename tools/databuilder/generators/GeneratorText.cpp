/*
 * Cuts a text at its semicolons and drops pieces of only spaces and tabs, so "a;;b;" gives "a" and
 * "b".
 */
#include "tools/databuilder/generators/GeneratorText.h"

#include <sstream>

namespace Orvex
{
std::vector<std::string> SplitGeneratorCommands(const std::string& text)
{
    std::vector<std::string> commands;
    std::stringstream stream(text);
    std::string command;
    while (std::getline(stream, command, ';'))
        if (command.find_first_not_of(" \t") != std::string::npos)
            commands.push_back(command);
    return commands;
}

} // namespace Orvex
