#include "cloud/framework/tests/TempFolder.h"
#include "cloud/payment/StoreKit.h"
#include "platform/store/StoreSimulator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace
{
using tmv::payment::StoreKit;

struct QuietObserver : tmv::payment::StoreKitObserver
{
    void updatedTransactions(const std::vector<tmv::payment::StoreKitTransaction>&) override {}
    void restoreCompletedTransactionsFinished() override {}
    void restoreCompletedTransactionsFailed() override {}
};

// The process's store going first, as its static does at exit, leaves the
// kit's store alive until the kit has left it.
TEST(StoreKitLifetime, TheKitHoldsTheStoreItObservesUntilItIsReleased)
{
    orvex::test::TempFolder home;
    StoreKit::setShared(nullptr);
    platform::StoreSimulator::ResetShared();
    QuietObserver observer;
    StoreKit::shared().addObserver(&observer);
    const std::weak_ptr<platform::StoreSimulator> observed = platform::StoreSimulator::SharedHandle();

    platform::StoreSimulator::ResetShared();
    EXPECT_FALSE(observed.expired()) << "the kit still observes it";
    StoreKit::shared().removeObserver(&observer);
    StoreKit::setShared(nullptr);
    EXPECT_TRUE(observed.expired()) << "released with the kit";
}

// Run in a process of its own by AProcessEndsWithTheKitStillRegistered: the
// kit made first, as in a player, and left to the statics' destruction.
TEST(StoreKitLifetime, ExitingProcess)
{
    if (std::getenv("ORVEX_STORE_KIT_EXIT") == nullptr)
        GTEST_SKIP() << "runs only as the child of AProcessEndsWithTheKitStillRegistered";
    static QuietObserver observer;
    StoreKit::shared().addObserver(&observer);
    StoreKit::shared().addPayment("coins.small");
    std::exit(0);
}

TEST(StoreKitLifetime, AProcessEndsWithTheKitStillRegistered)
{
    orvex::test::TempFolder home;
    setenv("ORVEX_STORE_KIT_EXIT", "1", 1);
    char program[] = "/proc/self/exe";
    char filter[] = "--gtest_filter=StoreKitLifetime.ExitingProcess";
    char* argv[] = {program, filter, nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program, nullptr, nullptr, argv, environ);
    unsetenv("ORVEX_STORE_KIT_EXIT");
    ASSERT_EQ(spawned, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

} // namespace
