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

// The child's part of AProcessEndsWithTheKitStillRegistered, in a process of
// its own: the kit made first, as in a player, and left to the statics'
// destruction.
[[noreturn]] void EndTheProcessWithTheKitRegistered()
{
    static QuietObserver observer;
    StoreKit::shared().addObserver(&observer);
    StoreKit::shared().addPayment("coins.small");
    std::exit(0);
}

// The test runs its own binary again, filtered to itself, as the child.
TEST(StoreKitLifetime, AProcessEndsWithTheKitStillRegistered)
{
    if (std::getenv("ORVEX_STORE_KIT_EXIT") != nullptr)
        EndTheProcessWithTheKitRegistered();
    orvex::test::TempFolder home;
    setenv("ORVEX_STORE_KIT_EXIT", "1", 1);
    char program[] = "/proc/self/exe";
    char filter[] = "--gtest_filter=StoreKitLifetime.AProcessEndsWithTheKitStillRegistered";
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
