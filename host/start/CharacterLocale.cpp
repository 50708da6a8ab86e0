#include "host/start/CharacterLocale.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <string>

namespace Orvex
{
namespace
{
constexpr const char* kUTF8CharacterType = "C.UTF-8";

bool CodesetIsUTF8()
{
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// The system message box runs in a child process that takes its whole
// locale from the environment again, so the UTF-8 character type has to be
// there too. LC_ALL would hide LC_CTYPE: its value moves to every other
// category and to LANG, which the script runtime's culture and the game's
// language read in its place, so nothing but the character type changes.
void PutUTF8CharacterTypeInTheEnvironment()
{
    const char* all = std::getenv("LC_ALL");
    if (all != nullptr && *all != '\0')
    {
        const std::string value = all;
        for (const char* name : {"LC_COLLATE", "LC_MESSAGES", "LC_MONETARY", "LC_NUMERIC", "LC_TIME", "LC_PAPER",
                                 "LC_NAME", "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION", "LANG"})
            setenv(name, value.c_str(), 1);
        unsetenv("LC_ALL");
    }
    setenv("LC_CTYPE", kUTF8CharacterType, 1);
}
} // namespace

const char* UseUTF8CharacterTypes()
{
    if (std::setlocale(LC_CTYPE, "") == nullptr || !CodesetIsUTF8())
    {
        PutUTF8CharacterTypeInTheEnvironment();
        std::setlocale(LC_CTYPE, kUTF8CharacterType);
    }
    return nl_langinfo(CODESET);
}
} // namespace Orvex
