#include "platform/webview/NullPageEngine.h"
#include "platform/webview/PageEngine.h"
#include "platform/webview/SystemBrowserPageEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

TEST(PageEngineChoice, EmbeddedPagesNeverGetTheSystemBrowser)
{
    setenv("DISPLAY", ":99", 1);
    platform::SetPageEngineFactory(nullptr);
    EXPECT_NE(dynamic_cast<platform::SystemBrowserPageEngine*>(platform::CreatePageEngine().get()), nullptr);
    EXPECT_NE(dynamic_cast<platform::NullPageEngine*>(platform::CreateEmbeddedPageEngine().get()), nullptr);

    int made = 0;
    platform::SetPageEngineFactory(
        [&made]
        {
            ++made;
            return std::make_unique<platform::NullPageEngine>();
        });
    platform::CreateEmbeddedPageEngine();
    EXPECT_EQ(made, 1) << "an installed factory serves both";
    platform::SetPageEngineFactory(nullptr);
    unsetenv("DISPLAY");
}

} // namespace
