// The player's character type is UTF-8 even where the user's locale is
// missing, and the game's language is still the user's.

#include "host/device/PlatformServices.h"
#include "host/start/CharacterLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace Orvex
{
namespace
{
// Sets the locale variables for one test and puts the C locale back after.
class LocaleEnvironment : public ::testing::Test
{
protected:
    void SetLocaleVariables(const char* language, const char* lang)
    {
        for (const char* name : {"LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LANGUAGE"})
            unsetenv(name);
        if (language != nullptr)
            setenv("LANGUAGE", language, 1);
        setenv("LANG", lang, 1);
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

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
