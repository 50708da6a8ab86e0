/*
 * Covers language codes, program and web links, and the mail composer's result. The locale tests
 * feed language tags in directly or through environment variables, and the launcher tests look at
 * built addresses and at refused ones. For mail, a responder stands in for the modal screen and
 * answers at once, so the delegate has its result by the time the send call returns. Environment
 * and responder are process-wide, which is why the tests that set them also clear them.
 */
#include "cloud/framework/pf/Launcher.h"
#include "cloud/framework/pf/Locale.h"
#include "platform/views/ModalScreen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{

TEST(PfLocale, MapsPreferredLanguagesToLocaleCodes)
{
    // A tag with a region keeps it, as in pt-PT to pt_PT. Bare "pt" gets Brazil and the Chinese
    // scripts get a country, while others such as "ja" and "fi" repeat the language as the
    // country.
    const struct
    {
        const char* language;
        const char* code;
    } cases[] = {
        {"en-GB", "en_GB"}, {"zh-Hans", "zh_CN"}, {"zh-Hant", "zh_TW"}, {"pt", "pt_BR"}, {"de", "de_DE"},
        {"pt-PT", "pt_PT"}, {"ja", "ja_JA"},      {"en", "en_EN"},      {"fi", "fi_FI"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pf::Locale::toLocaleCode(c.language), c.code) << c.language;
}

TEST(PfLocale, ReadsTheSystemListInOrder)
{
    setenv("LANGUAGE", "en_GB:zh_Hans:pt:de", 1);
    pf::Locale locale;
    EXPECT_EQ(locale.getPreferedLanguages(), (std::vector<std::string>{"en_GB", "zh_CN", "pt_BR", "de_DE"}));
    setenv("LANGUAGE", "", 1);
    // The C locale names no language, so the list comes back empty.
    setenv("LC_ALL", "C", 1);
    EXPECT_TRUE(locale.getPreferedLanguages().empty());
    unsetenv("LC_ALL");
    unsetenv("LANGUAGE");
}

TEST(PfLauncher, BuildsProgramURLs)
{
    EXPECT_EQ(pf::Launcher::programURL("game", "hd"), "game-hd://open");
    EXPECT_EQ(pf::Launcher::programURL("game", ""), "game://open");
    EXPECT_EQ(pf::Launcher::programURL("game://", ""), "game://://open");
    pf::Launcher launcher;
    EXPECT_FALSE(launcher.canOpenProgram("game", "hd"));
}

TEST(PfLauncher, OpensOnlyWebAndMailLinks)
{
    pf::Launcher launcher;
    // Neither reaches the system opener.
    EXPECT_FALSE(launcher.openURL("file:///etc/passwd"));
    EXPECT_FALSE(launcher.openURL("game://open"));
    // The scheme alone is not enough: the space makes this address invalid.
    EXPECT_FALSE(launcher.openURL("http://x y"));
    EXPECT_FALSE(launcher.openURL("not a url"));
}

struct MailRecorder : pf::LauncherDelegate
{
    std::vector<int> results;
    void onMailFinished(int32_t result) override { results.push_back(result); }
};

TEST(PfLauncher, ReportsHowTheMailComposerEnded)
{
    // COMPOSE_FAILED is listed twice because the error value decides: without one it reports 2,
    // like a cancelled mail, and with one it reports 0.
    const struct
    {
        int outcome;
        bool error;
        int expected;
    } cases[] = {
        {pf::EmailerSender::COMPOSE_SENT, false, 1},  {pf::EmailerSender::COMPOSE_CANCELLED, false, 2},
        {pf::EmailerSender::COMPOSE_SAVED, false, 2}, {pf::EmailerSender::COMPOSE_FAILED, false, 2},
        {pf::EmailerSender::COMPOSE_FAILED, true, 0},
    };
    for (const auto& c : cases)
    {
        platform::ModalScreenRequest seen;
        platform::SetModalScreenResponder(
            [&](const platform::ModalScreenRequest& request, platform::ModalScreenResult& result)
            {
                seen = request;
                result.outcome = c.outcome;
                if (c.error)
                    result.values["error"] = "no account";
                // True ends the screen immediately with the result filled in above.
                return true;
            });
        MailRecorder recorder;
        pf::Launcher launcher;
        launcher.emailer().setDelegate(&recorder);
        launcher.emailer().sendEmail("a@b.c", "Hi", "<b>body</b>");
        EXPECT_EQ(seen.kind, platform::ModalScreenKind::MailComposer);
        EXPECT_EQ(seen.details["to"], "a@b.c");
        EXPECT_EQ(recorder.results, std::vector<int>{c.expected});
    }
    // The last responder refers to locals of the loop that no longer exist, so it must not stay
    // installed.
    platform::SetModalScreenResponder(nullptr);
}

} // namespace
