#include "host/start/CharacterLocale.h"

#include <clocale>
#include <cstring>
#include <langinfo.h>

namespace Orvex
{
namespace
{
bool CodesetIsUTF8()
{
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}
} // namespace

const char* UseUTF8CharacterTypes()
{
    if (std::setlocale(LC_CTYPE, "") == nullptr || !CodesetIsUTF8())
        std::setlocale(LC_CTYPE, "C.UTF-8");
    return nl_langinfo(CODESET);
}
} // namespace Orvex
