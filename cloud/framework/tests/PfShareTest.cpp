/*
 * Follows share menus, previews and store pages from opening to closing, without a real screen.
 * The responder records each request and normally leaves the screen open, so a test can check the
 * state in between and then close it itself. Completions and store callbacks are tied to that
 * closing, and the tests check that they run once, in order, or not at all when a share was
 * replaced. Open screens are kept outside the fixture and have to be closed when a test ends.
 */
#include "cloud/framework/pf/ShareDelegate.h"
#include "cloud/framework/pf/StoreDelegate.h"
#include "platform/views/ModalScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

struct PfShare : ::testing::Test
{
    std::vector<platform::ModalScreenRequest> shown;
    // The responder's answer: false leaves the screen open until CloseModalScreen, true closes it
    // while it is still being presented.
    bool closeAtOnce = false;
    void SetUp() override
    {
        platform::SetModalScreenResponder(
            [this](const platform::ModalScreenRequest& request, platform::ModalScreenResult&)
            {
                shown.push_back(request);
                return closeAtOnce;
            });
    }
    void TearDown() override
    {
        // CloseModalScreen returns false once nothing is open, which ends the loop. The responder
        // captures this fixture, so it is removed as well.
        while (platform::CloseModalScreen({}))
        {
        }
        platform::SetModalScreenResponder(nullptr);
    }
};

TEST_F(PfShare, FileMenuAndImagePreviewRunTheirCompletionOnce)
{
    pf::ShareDelegate share;
    int done = 0;
    share.openFile("Replay", "replays/last.bin", [&] { ++done; });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, platform::ModalScreenKind::DocumentOptionsMenu);
    EXPECT_EQ(shown[0].details["uti"], "public.content");
    EXPECT_EQ(shown[0].details["name"], "Replay");
    EXPECT_EQ(done, 0);
    ASSERT_TRUE(platform::CloseModalScreen({}));
    EXPECT_EQ(done, 1);

    // Adding 10 tells the two completions apart: 1 + 10 gives 11, while a second run of the first
    // one would give 12.
    share.openImage("Shot", "shots/1.png", [&] { done += 10; });
    EXPECT_EQ(shown[1].kind, platform::ModalScreenKind::DocumentPreview);
    EXPECT_EQ(shown[1].details["uti"], "public.image");
    ASSERT_TRUE(platform::CloseModalScreen({}));
    EXPECT_EQ(done, 11);
}

TEST_F(PfShare, EmptyPathSharesNothing)
{
    pf::ShareDelegate share;
    int done = 0;
    // With no path there is no request and no completion either, so a caller cannot count on the
    // completion to learn that the share is over.
    share.openFile("x", "", [&] { ++done; });
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(done, 0);
}

TEST_F(PfShare, PreviewAfterAnImageShareRunsNoCompletionAgain)
{
    pf::ShareDelegate share;
    int done = 0;
    share.openImage("Shot", "shots/1.png", [&] { ++done; });
    ASSERT_TRUE(platform::CloseModalScreen({}));
    // A preview takes no completion of its own. If the delegate still held the one from the image,
    // closing this screen would raise the count to 2.
    share.previewDocument("file:///docs/terms.pdf");
    ASSERT_TRUE(platform::CloseModalScreen({}));
    EXPECT_EQ(done, 1);
}

TEST_F(PfShare, AReplacedShareEndsWithoutItsCompletion)
{
    pf::ShareDelegate share;
    std::vector<std::string> done;
    share.openFile("a", "a.bin", [&] { done.push_back("a"); });
    // The delegate holds one completion at a time, so this call discards a's, although a's menu
    // stays open underneath.
    share.openFile("b", "b.bin", [&] { done.push_back("b"); });
    ASSERT_TRUE(platform::CloseModalScreen({})); // b's menu
    ASSERT_TRUE(platform::CloseModalScreen({})); // a's menu
    EXPECT_EQ(done, std::vector<std::string>{"b"});
}

struct StoreRecorder : pf::StoreListener
{
    std::vector<std::string> calls;
    void storeConnectionFailed() override { calls.push_back("failed"); }
    void storePresented() override { calls.push_back("presented"); }
    void storeFinished() override { calls.push_back("finished"); }
};

TEST_F(PfShare, StorePageReportsPresentedThenFinishedOnce)
{
    StoreRecorder recorder;
    pf::StoreDelegate store;
    store.setListener(&recorder);
    store.presentStoreViewController("coins.small");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, platform::ModalScreenKind::StoreProductPage);
    EXPECT_EQ(shown[0].details["productId"], "coins.small");
    ASSERT_TRUE(platform::CloseModalScreen({}));
    // The listener was let go when the page closed, so a second finish reports nothing.
    store.productViewControllerDidFinish();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"presented", "finished"}));
    EXPECT_EQ(store.listener(), nullptr);
}

TEST_F(PfShare, StorePageClosedAtOnceStillReportsInOrder)
{
    // The page now closes while it is being presented, the case in which "finished" could overtake
    // "presented".
    closeAtOnce = true;
    StoreRecorder recorder;
    pf::StoreDelegate store;
    store.setListener(&recorder);
    store.presentStoreViewController("coins.small");
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"presented", "finished"}));
}

TEST_F(PfShare, StoreFailureForgetsTheListener)
{
    StoreRecorder recorder;
    pf::StoreDelegate store;
    store.setListener(&recorder);
    store.failedToConnectToStore();
    // The first failure already dropped the listener; it has to be set again to hear about a later
    // attempt.
    store.failedToConnectToStore();
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"failed"});
    // A delegate without a listener must still get through presenting and closing.
    pf::StoreDelegate silent;
    silent.presentStoreViewController("x");
    EXPECT_TRUE(platform::CloseModalScreen({}));
}

} // namespace
