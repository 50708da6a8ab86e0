// The player's character type is UTF-8 even where the user's locale is
// missing, and the game's language is still the user's.

#include "host/device/PlatformServices.h"
#include "host/start/CharacterLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <initializer_list>
#include <langinfo.h>
#include <string>
#include <utility>
#include <vector>

namespace Orvex
{
namespace
{
const char* const kLocaleVariables[] = {"LC_ALL", "LC_CTYPE", "LC_COLLATE", "LC_MESSAGES", "LC_MONETARY",
    "LC_NUMERIC", "LC_TIME", "LC_PAPER", "LC_NAME", "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT",
    "LC_IDENTIFICATION", "LANG", "LANGUAGE"};

// Sets the locale variables for one test and puts the C locale back after.
class LocaleEnvironment : public ::testing::Test
{
protected:
    static void ClearLocaleVariables()
    {
        for (const char* name : kLocaleVariables)
            unsetenv(name);
    }
    void SetLocaleVariables(const char* language, const char* lang)
    {
        ClearLocaleVariables();
        if (language != nullptr)
            setenv("LANGUAGE", language, 1);
        setenv("LANG", lang, 1);
    }
    void TearDown() override
    {
        ClearLocaleVariables();
        std::setlocale(LC_ALL, "C");
    }
};

// The first of the variables that is set and not empty, "" when none is.
std::string FirstSet(std::initializer_list<const char*> names)
{
    for (const char* name : names)
    {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            return value;
    }
    return "";
}

// What the environment makes of every category but the character type.
std::string OtherCategoriesOfTheEnvironment()
{
    std::string names;
    if (std::setlocale(LC_ALL, "") == nullptr)
        return "(missing)";
    for (int category : {LC_COLLATE, LC_MESSAGES, LC_MONETARY, LC_NUMERIC, LC_TIME})
        names += std::string(std::setlocale(category, nullptr)) + ";";
    std::setlocale(LC_ALL, "C");
    return names;
}

TEST_F(LocaleEnvironment, CharacterTypeIsUTF8WhenTheAskedLocaleIsMissingOrNotUTF8)
{
    for (const char* lang : {"xx_XX.UTF-8", "C", "POSIX", "C.UTF-8"})
    {
        std::setlocale(LC_ALL, "C");
        SetLocaleVariables(nullptr, lang);
        EXPECT_EQ(std::string(UseUTF8CharacterTypes()), "UTF-8") << lang;
        EXPECT_EQ(std::string(std::setlocale(LC_CTYPE, nullptr)), "C.UTF-8") << lang;
        // Numbers keep their plain form.
        EXPECT_EQ(std::string(std::setlocale(LC_NUMERIC, nullptr)), "C") << lang;
    }
}

// A message box's process takes its locale from the environment again: it
// too gets UTF-8 characters, and nothing else of the user's locale changes,
// nor the variables the scripts' culture (LC_ALL, else LANG) and the game's
// language are taken from.
TEST_F(LocaleEnvironment, AMessageBoxProcessTakesUTF8CharactersFromTheEnvironment)
{
    const std::vector<std::vector<std::pair<const char*, const char*>>> environments = {
        {{"LANG", "C"}},
        {{"LANG", "POSIX"}, {"LC_CTYPE", "C"}},
        {{"LC_ALL", "C"}, {"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}},
        {{"LC_ALL", "POSIX"}, {"LC_NUMERIC", "xx_XX"}, {"LANGUAGE", "de"}},
        {{"LANG", "C.UTF-8"}},
        {{"LANG", "xx_XX.UTF-8"}},
    };
    for (const auto& environment : environments)
    {
        ClearLocaleVariables();
        std::string shown;
        for (const auto& [name, value] : environment)
        {
            setenv(name, value, 1);
            shown += std::string(name) + "=" + value + " ";
        }
        const std::string others = OtherCategoriesOfTheEnvironment();
        const std::string culture = FirstSet({"LC_ALL", "LANG"});
        const std::string language = FirstSet({"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"});

        EXPECT_EQ(std::string(UseUTF8CharacterTypes()), "UTF-8") << shown;
        EXPECT_EQ(OtherCategoriesOfTheEnvironment(), others) << shown;
        EXPECT_EQ(FirstSet({"LC_ALL", "LANG"}), culture) << shown;
        EXPECT_EQ(FirstSet({"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}), language) << shown;

        // As the message box's process does; a missing locale leaves it the one it inherited.
        std::setlocale(LC_ALL, "");
        EXPECT_STREQ(nl_langinfo(CODESET), "UTF-8") << shown;
        std::setlocale(LC_ALL, "C");
    }
}

TEST_F(LocaleEnvironment, GameStillPicksGermanWithoutTheGermanLocale)
{
    SetLocaleVariables("de", "de_DE.UTF-8");
    EXPECT_EQ(std::string(UseUTF8CharacterTypes()), "UTF-8");
    EXPECT_EQ(std::string(std::getenv("LANGUAGE")), "de");
    EXPECT_EQ(std::string(std::getenv("LANG")), "de_DE.UTF-8");
    EXPECT_EQ(GetSystemLanguage(), 15);
}
} // namespace
} // namespace Orvex
