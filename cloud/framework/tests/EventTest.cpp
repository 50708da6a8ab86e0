/*
 * Exercises events, listener links and the queue of posted calls. A call reaches the connected
 * listeners at once, while a post waits until a later process pass has used up its delay. EXECUTE
 * carries a function to run, and it has a listener only during a pass. A link keeps its listener
 * connected for as long as it is referenced, so the tests hold links in variables and drop them to
 * disconnect. The queue is shared by the tests, which is why the fixture drains it.
 */
#include "cloud/framework/lang/Event.h"
#include "cloud/framework/lang/Functor.h"
#include "cloud/framework/lang/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{

using lang::event::EXECUTE;

// Each test starts and ends with an empty queue.
class PostedCalls : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The huge time step makes every delay used here due. One pass may not be enough, because
        // calls posted from inside a call wait for the next pass and a throwing call leaves the
        // rest queued.
        for (int i = 0; i < 3; ++i)
            lang::event::process(1e9f);
    }

    void post(float delay, const std::string& name)
    {
        // The posted function captures this, so it must have run before the fixture is destroyed;
        // TearDown sees to that.
        lang::event::postDelay(delay, EXECUTE, std::function<void()>([this, name] { ran.push_back(name); }));
    }

    std::vector<std::string> ran;
};

TEST_F(PostedCalls, RunOnlyWhenProcessedAndAfterTheirDelay)
{
    // Elapsed time adds up over the passes: after 0.4 and 0.8 the delay of 1.0 is not reached, and
    // at 1.2 the call runs.
    post(1.0f, "late");
    post(0.0f, "now");
    EXPECT_TRUE(ran.empty());
    lang::event::process(0.4f);
    EXPECT_EQ(ran, (std::vector<std::string>{"now"}));
    lang::event::process(0.4f);
    EXPECT_EQ(ran.size(), 1u);
    lang::event::process(0.4f);
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "late"}));
}

TEST_F(PostedCalls, KeepPostingOrderAndShorterDelaysMayOvertake)
{
    // The first pass reaches 0.3 and runs only the call with delay 0.2. The second reaches 0.6 and
    // runs both calls with delay 0.5 in the order they were posted.
    post(0.5f, "a");
    post(0.5f, "b");
    post(0.2f, "c");
    lang::event::process(0.3f);
    EXPECT_EQ(ran, (std::vector<std::string>{"c"}));
    lang::event::process(0.3f);
    EXPECT_EQ(ran, (std::vector<std::string>{"c", "a", "b"}));
}

TEST_F(PostedCalls, PostsFromInsideACallWaitForTheNextPass)
{
    lang::event::post(EXECUTE, std::function<void()>(
                                   [this]
                                   {
                                       ran.push_back("outer");
                                       // Even with no delay this waits for the next pass, so a
                                       // function that posts itself again cannot keep one pass
                                       // running forever.
                                       post(0.0f, "inner");
                                   }));
    lang::event::process(0.0f);
    EXPECT_EQ(ran, (std::vector<std::string>{"outer"}));
    lang::event::process(0.0f);
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(PostedCalls, FunctorsAndPostsFromOtherThreads)
{
    struct Target
    {
        void mark(const std::string& text) { marks.push_back(text); }
        std::vector<std::string> marks;
    } target;
    {
        // The inner scope destroys the Thread object before the checks. The test relies on the
        // post being queued by then, and on the call running in process rather than on the worker.
        lang::Thread worker(
            lang::Functor([&target]
                          { lang::event::post(EXECUTE, lang::Functor(&Target::mark, &target, std::string("w"))); }),
            true);
    }
    EXPECT_TRUE(target.marks.empty());
    lang::event::process(0.0f);
    EXPECT_EQ(target.marks, (std::vector<std::string>{"w"}));
}

TEST_F(PostedCalls, ThrowingCallResumesNextPassAfterItself)
{
    post(0.0f, "first");
    lang::event::post(EXECUTE, std::function<void()>([] { throw std::runtime_error("posted failure"); }));
    post(0.0f, "third");
    // The exception leaves process after "first" ran. The throwing call is removed as well, so the
    // next pass goes on with "third" instead of failing again.
    EXPECT_THROW(lang::event::process(0.0f), std::runtime_error);
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    // The EXECUTE listener was disconnected on the way out.
    lang::event::call(EXECUTE, std::function<void()>([this] { ran.push_back("direct"); }));
    lang::event::process(0.0f);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "third"}));
    lang::event::process(0.0f);
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(PostedCalls, EmptyFunctionThrowsBadFunctionCall)
{
    lang::event::post(EXECUTE, std::function<void()>());
    // An empty function is accepted when posted; the error only appears when the pass tries to run
    // it.
    EXPECT_THROW(lang::event::process(0.0f), std::bad_function_call);
}

TEST(Events, ListenersAreCalledInConnectionOrderWhileLinked)
{
    const lang::event::Event<void(int)> event;
    std::vector<std::string> heard;
    lang::Ptr<lang::event::Link> first =
        lang::event::listen(event, [&](int v) { heard.push_back("a" + std::to_string(v)); });
    lang::Ptr<lang::event::Link> second =
        lang::event::listen(event, [&](int v) { heard.push_back("b" + std::to_string(v)); });
    EXPECT_EQ(first->getStatus(), lang::event::Link::Connected);
    lang::event::call(event, 1);
    // Dropping the only reference to the link disconnects its listener, so the value 2 is heard by
    // the second one alone.
    first = nullptr;
    lang::event::call(event, 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "b2"}));

    lang::event::post(event, 3);
    lang::event::process(0.0f);
    EXPECT_EQ(heard.back(), "b3");
}

TEST(Events, DisconnectingAndConnectingDuringADispatch)
{
    const lang::event::Event<void()> event;
    std::vector<std::string> heard;
    lang::Ptr<lang::event::Link> self;
    lang::Ptr<lang::event::Link> late;
    // The listener captures self by reference because the variable is assigned only after listen
    // returns. In the first dispatch it disconnects itself and connects "late", which must not
    // hear the dispatch already under way, while "other" must still be reached.
    self = lang::event::listen(event,
                               [&]
                               {
                                   heard.push_back("self");
                                   self->disconnect();
                                   if (!late)
                                       late = lang::event::listen(event, [&] { heard.push_back("late"); });
                               });
    lang::Ptr<lang::event::Link> other = lang::event::listen(event, [&] { heard.push_back("other"); });
    lang::event::call(event);
    EXPECT_EQ(heard, (std::vector<std::string>{"self", "other"}));
    EXPECT_EQ(self->getStatus(), lang::event::Link::Disconnected);
    lang::event::call(event);
    EXPECT_EQ(heard, (std::vector<std::string>{"self", "other", "other", "late"}));
    // Three listeners were connected and one has left, so two handles show that the disconnected
    // one was removed from the storage.
    EXPECT_EQ((lang::event::detail::getStorage<void()>(event, false)->handles.size()), 2u);
}

TEST(Events, NeverListenedEventHasNoStorageAndExecuteIsSilentOutsideAPass)
{
    const lang::event::Event<void(double)> event;
    // Calling an event nobody has listened to must not create storage for it; the lookup with
    // false then gives null.
    lang::event::call(event, 1.0);
    EXPECT_EQ(lang::event::detail::getStorage(event, false), nullptr);

    bool ran = false;
    lang::event::call(EXECUTE, std::function<void()>([&] { ran = true; }));
    EXPECT_FALSE(ran);

    const lang::event::Event<void()> later;
    EXPECT_GT(later.id(), event.id());
}

TEST(Events, LinksComeAndGoOnOtherThreadsWhileOneDispatches)
{
    // Objects destroyed on threads of their own drop their links there, and
    // objects made elsewhere make events and links, while the update thread
    // dispatches.
    const lang::event::Event<void()> shared;
    std::atomic<int> heard{0};
    const lang::Ptr<lang::event::Link> own = lang::event::listen(shared, [&] { ++heard; });
    // Counts the workers still busy, so that the loop below dispatches for as long as links are
    // being made and dropped.
    std::atomic<int> running{3};
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t)
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < 2000; ++i)
                {
                    const lang::event::Event<void()> fresh;
                    lang::Ptr<lang::event::Link> mine = lang::event::listen(fresh, [] {});
                    lang::Ptr<lang::event::Link> visitor = lang::event::listen(shared, [] {});
                    // The fresh event is known to this thread alone, but its listener is made and
                    // dropped while other threads do the same.
                    lang::event::call(fresh);
                }
                --running;
            });
    int calls = 0;
    while (running > 0)
    {
        lang::event::call(shared);
        ++calls;
    }
    for (std::thread& thread : threads)
        thread.join();
    lang::event::call(shared);
    // The visitors' listeners do nothing, so only the own listener counts: once for each call in
    // the loop and once for the call after the joins.
    EXPECT_EQ(heard, calls + 1);
    // All 6000 visitor links (3 threads with 2000 rounds each) must have left the storage.
    EXPECT_EQ((lang::event::detail::getStorage<void()>(shared, false)->handles.size()), 1u);
}

TEST(Events, DetachedLinkIgnoresRequests)
{
    lang::Ptr<lang::event::Link> link =
        new lang::event::Link([](lang::event::Link& self, lang::event::Link::Status) { return self.getStatus(); });
    link->setDetached();
    link->connect();
    EXPECT_EQ(link->getStatus(), lang::event::Link::Detached);
    // A link can be built without a handler, but connect needs one and throws.
    lang::Ptr<lang::event::Link> bare = new lang::event::Link(nullptr);
    EXPECT_THROW(bare->connect(), std::bad_function_call);
}

} // namespace
