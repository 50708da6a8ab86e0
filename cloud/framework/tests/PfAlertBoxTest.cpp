/*
 * Tests pf::AlertBox with a scripted responder in place of the user. show() presents a platform
 * alert, the responder answers with a button position, and the listener gets the matching result
 * code only when lang::event::process runs the queue. The responder and the queue are shared
 * across tests, so the fixture resets both after each one. Calls from a worker thread take an
 * extra trip through the queue, because presenting also belongs to the main thread.
 */
#include "cloud/framework/lang/Event.h"
#include "cloud/framework/pf/AlertBox.h"
#include "platform/views/Alert.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{

struct Recorder : pf::AlertBoxListener
{
    std::vector<int> results;
    std::vector<std::thread::id> threads;
    // Kept only to compare identity; it does not own the box.
    pf::AlertBox* dialog = nullptr;
    void buttonClicked(pf::AlertBox* box, int result) override
    {
        results.push_back(result);
        threads.push_back(std::this_thread::get_id());
        dialog = box;
    }
};

class PfAlertBox : public testing::Test
{
protected:
    void TearDown() override
    {
        // The installed responder may capture the fixture or a test's locals, so it has to go
        // before they do.
        platform::SetAlertResponder(nullptr);
        // Drains what is still queued so that it cannot run during the next test.
        lang::event::process(0.0f);
    }

    // Presses the button at `index` of every alert and records what it saw.
    void pressButton(int index)
    {
        platform::SetAlertResponder(
            [this, index](const platform::AlertRequest& request)
            {
                shown.push_back(request);
                return index;
            });
    }

    std::vector<platform::AlertRequest> shown;
};

TEST_F(PfAlertBox, ReportsThePressedButtonOnTheMainQueue)
{
    pressButton(1);
    Recorder listener;
    lang::Ptr<pf::AlertBox> box = new pf::AlertBox;
    box->show("Buy?", "One coin pack", pf::AlertBox::BUTTONS_OK_CANCEL, &listener);
    // The alert was presented inside show(), as this is the main thread; only the answer waits for
    // the queue.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Buy?");
    EXPECT_EQ(shown[0].message, "One coin pack");
    EXPECT_EQ(shown[0].buttons, (std::vector<std::string>{"Ok", "Cancel"}));
    EXPECT_TRUE(listener.results.empty()); // not before the queue runs
    lang::event::process(0.0f);
    EXPECT_EQ(listener.results, std::vector<int>{pf::AlertBox::RESULT_CANCEL});
    EXPECT_EQ(listener.dialog, box.get());
    EXPECT_EQ(listener.threads[0], std::this_thread::get_id());
}

TEST_F(PfAlertBox, MapsButtonPositionsToResultCodes)
{
    // Codes name the button's meaning, not its position. Cancel is 2 in both sets that have it,
    // and Retry is 4 whether it sits at position 1 or 0. Custom buttons count up from 8, so
    // position 2 gives 10.
    const struct
    {
        int buttons;
        int index;
        int result;
    } cases[] = {
        {pf::AlertBox::BUTTONS_OK, 0, 1},
        {pf::AlertBox::BUTTONS_OK_CANCEL, 0, 1},
        {pf::AlertBox::BUTTONS_OK_CANCEL, 1, 2},
        {pf::AlertBox::BUTTONS_ABORT_RETRY_IGNORE, 0, 3},
        {pf::AlertBox::BUTTONS_ABORT_RETRY_IGNORE, 1, 4},
        {pf::AlertBox::BUTTONS_ABORT_RETRY_IGNORE, 2, 5},
        {pf::AlertBox::BUTTONS_YES_NO, 0, 6},
        {pf::AlertBox::BUTTONS_YES_NO, 1, 7},
        {pf::AlertBox::BUTTONS_RETRY_CANCEL, 0, 4},
        {pf::AlertBox::BUTTONS_RETRY_CANCEL, 1, 2},
        {pf::AlertBox::BUTTONS_CUSTOM, 0, 8},
        {pf::AlertBox::BUTTONS_CUSTOM, 1, 9},
        {pf::AlertBox::BUTTONS_CUSTOM, 2, 10},
    };
    for (const auto& c : cases)
    {
        pressButton(c.index);
        Recorder listener;
        lang::Ptr<pf::AlertBox> box = new pf::AlertBox;
        // Set for every row, which also shows that the standard sets ignore custom labels.
        box->setCustomButtons({"Red", "Green", "Blue"});
        box->show("t", "m", c.buttons, &listener);
        // Must run inside the loop: the listener is a local of this round and the answer has to
        // arrive before it is destroyed.
        lang::event::process(0.0f);
        EXPECT_EQ(listener.results, std::vector<int>{c.result}) << c.buttons << " " << c.index;
    }
}

TEST_F(PfAlertBox, SetsWithoutButtonsShowNone)
{
    // BUTTONS_CUSTOM without labels, then a value on each side of the known sets. The alert still
    // appears, but the answer 0 matches no button, so nothing is reported.
    for (int buttons : {static_cast<int>(pf::AlertBox::BUTTONS_CUSTOM), 6, -1})
    {
        pressButton(0);
        Recorder listener;
        lang::Ptr<pf::AlertBox> box = new pf::AlertBox;
        box->show("t", "m", buttons, &listener);
        lang::event::process(0.0f);
        ASSERT_FALSE(shown.empty());
        EXPECT_TRUE(shown.back().buttons.empty());
        EXPECT_TRUE(listener.results.empty());
    }
}

TEST_F(PfAlertBox, WithoutListenerNothingIsReported)
{
    pressButton(0);
    lang::Ptr<pf::AlertBox> box = new pf::AlertBox;
    box->show("t", "m", pf::AlertBox::BUTTONS_OK, nullptr);
    // The press has nobody to go to, and running the queue must cope with that.
    lang::event::process(0.0f);
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(PfAlertBox, PressesGoToTheLastListenerOfTheBox)
{
    // Two alerts of one box answered after both were shown: the box's one
    // delegate now carries the second listener and button set.
    pressButton(0);
    Recorder first, second;
    lang::Ptr<pf::AlertBox> box = new pf::AlertBox;
    box->show("a", "m", pf::AlertBox::BUTTONS_OK_CANCEL, &first);
    box->show("b", "m", pf::AlertBox::BUTTONS_YES_NO, &second);
    lang::event::process(0.0f);
    EXPECT_TRUE(first.results.empty());
    // Both alerts were answered with position 0. The first would have meant Ok in its own set, but
    // both are looked up in the yes/no set and reach the second listener.
    EXPECT_EQ(second.results, (std::vector<int>{pf::AlertBox::RESULT_YES, pf::AlertBox::RESULT_YES}));
}

TEST_F(PfAlertBox, ShowFromAWorkerPresentsOnTheMainThread)
{
    // A default id matches no running thread, so it serves as "not presented yet".
    std::thread::id presentedOn;
    platform::SetAlertResponder(
        [&](const platform::AlertRequest&)
        {
            presentedOn = std::this_thread::get_id();
            return 0;
        });
    Recorder listener;
    lang::Ptr<pf::AlertBox> box = new pf::AlertBox;
    std::thread worker([&] { box->show("t", "m", pf::AlertBox::BUTTONS_YES_NO, &listener); });
    worker.join();
    // The worker has finished its show() call, yet nothing was presented: the request is waiting
    // in the queue.
    EXPECT_EQ(presentedOn, std::thread::id());
    lang::event::process(0.0f);
    EXPECT_EQ(presentedOn, std::this_thread::get_id());
    // The first pass presents the alert and so creates the answer; after this second pass it must
    // have reached the listener.
    lang::event::process(0.0f);
    EXPECT_EQ(listener.results, std::vector<int>{pf::AlertBox::RESULT_YES});
}

} // namespace
