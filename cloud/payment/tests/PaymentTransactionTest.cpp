/*
 * Drives a PaymentTransaction through its states by sending it events directly, with a Recorder
 * standing in for the listener that would save, verify and finish it. The tests compare the state
 * number, the reported status and the exact order of listener calls after an event. Time passes
 * only when a test pumps the event queue, so timers of several seconds run without real waiting.
 * Further tests send events from inside listener calls and rebuild transactions from changed JSON.
 */
#include "cloud/payment/PaymentTransactionFSM.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using namespace tmv::payment;

// Records what the transaction asks for but never answers it, so the test decides when the next
// event arrives.
struct Recorder : PaymentTransactionListener
{
    void saveTransaction(PaymentTransaction* t) override
    {
        calls.push_back("save");
        // Only the latest form is kept; the JSON is taken during the call and so shows what a real
        // save would store at that moment.
        saved = t->toJSON();
    }
    void finishTransaction(PaymentTransaction*) override { calls.push_back("finish"); }
    void verifyTransaction(PaymentTransaction*) override { calls.push_back("verify"); }
    void pendingTransaction(PaymentTransaction*) override { calls.push_back("pending"); }
    void closePendingTransaction(PaymentTransaction*) override { calls.push_back("closePending"); }
    void transactionUpdated(PaymentTransaction* t) override
    {
        calls.push_back("updated " + statusToString(t->getStatus()));
    }
    // The exchange leaves the list empty, so the next comparison covers just the calls made since
    // this one.
    std::vector<std::string> take() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
    util::JSON saved;
};

tmv::catalog::Product product()
{
    util::JSON json;
    json.parse(R"({"productId":"gold","productType":"CURRENCY"})");
    return tmv::catalog::Product(json);
}

using Strings = std::vector<std::string>;

class TransactionTest : public ::testing::Test
{
protected:
    TransactionTest() : t(new PaymentTransaction(&listener, "Simulator", product())) {}
    // Runs the timers still queued while listener and t exist, so none of them fires in a later
    // test.
    ~TransactionTest() override { lang::event::process(1000.0f); }

    // Moves the event-queue clock on in steps of a tenth of a second.
    void pump(float seconds)
    {
        // Adding 0.5 rounds to the nearest step, since a product such as 6.1f * 10 may fall just
        // below the whole number. A value of 0.2 gives 2.5 and so 2 steps; 6.1 gives 61.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i)
            lang::event::process(0.1f);
    }

    lang::Ptr<PaymentTransaction> restored(const util::JSON& json)
    {
        // The id is passed beside the JSON because the record itself does not supply it.
        return new PaymentTransaction(&listener, "restored-id", json);
    }

    // Declared before t so that it is destroyed after it; the transaction keeps calling this
    // object through a plain pointer.
    Recorder listener;
    lang::Ptr<PaymentTransaction> t;
};

TEST_F(TransactionTest, ANewTransactionAndItsJsonForm)
{
    EXPECT_EQ(t->getStateId(), 0);
    // Failure is the status a transaction starts with, so it means nothing has been reported yet
    // as much as it means a failed purchase.
    EXPECT_EQ(t->getStatus(), PURCHASE_FAILED);
    EXPECT_EQ(t->getId().size(), 36u);
    const util::JSON json = t->toJSON();
    EXPECT_EQ(json.getValue("fsm").toString(), R"({"name":"Transaction::Purchasing","state":0})");
    EXPECT_EQ(json.getString("receiptId"), "");
    EXPECT_EQ(json.getString("purchaseId"), "");
    EXPECT_EQ(json.getValue("receipt").toString(), R"({"data":null,"id":""})");
    EXPECT_EQ(json.getValue("product").getString("productId"), "gold");
    const auto back = restored(json);
    EXPECT_TRUE(back->getReceipt().empty());
    EXPECT_EQ(back->getId(), "restored-id");
    EXPECT_EQ(back->getStateId(), 0);
    // Values beyond either end of the known statuses get the undefined name instead of an
    // out-of-range read: 8 is still known, 9 and -1 are not.
    EXPECT_EQ(statusToString(9), "PURCHASE_UNDEFINED");
    EXPECT_EQ(statusToString(-1), "PURCHASE_UNDEFINED");
    EXPECT_EQ(statusToString(8), "PURCHASE_VERIFIED");
}

TEST_F(TransactionTest, ImmediatePurchaseVerifiesThenFinishes)
{
    t->purchaseSucceeded(PURCHASE_SUCCEEDED, "p-1", {{"receipt", "r"}});
    EXPECT_EQ(t->getStateId(), 5);
    // The save comes before the verification, so the receipt is already on record if the process
    // ends while the server's answer is awaited.
    EXPECT_EQ(listener.take(), (Strings{"save", "verify"}));
    EXPECT_EQ(listener.saved.getValue("receipt").getValue("data").toString(), R"({"receipt":"r"})");
    EXPECT_EQ(t->getStatus(), PURCHASE_FAILED) << "the store's status is not reported before the server's answer";
    t->finished(PURCHASE_SUCCEEDED);
    EXPECT_EQ(t->getStateId(), 6);
    EXPECT_EQ(listener.take(), (Strings{"updated PURCHASE_SUCCEEDED", "finish"}));
    // The last state accepts resume() and does nothing, so stored transactions can be resumed
    // without checking whether they have finished.
    EXPECT_NO_THROW(t->resume());
    EXPECT_TRUE(listener.take().empty());
}

TEST_F(TransactionTest, UndefinedEventRaisesAndLeavesAnArmedTimerArmed)
{
    t->purchaseUIDismissed();
    try
    {
        // State 0 has no transition for this event. The exception leaves the state as it was, and
        // the timer armed by purchaseUIDismissed() runs on and moves the transaction to state 1
        // after six seconds.
        t->accepted();
        FAIL() << "accepted in Purchasing must raise";
    }
    catch (const statemap::TransitionUndefinedException& e)
    {
        EXPECT_EQ(e.getState(), std::optional<std::string>("Transaction::Purchasing"));
        EXPECT_FALSE(e.getTransition().has_value());
        EXPECT_STREQ(e.what(), "no such transition in current state");
    }
    EXPECT_EQ(t->getStateId(), 0);
    pump(6.1f);
    EXPECT_EQ(t->getStateId(), 1) << "the timer was still armed";
    EXPECT_EQ(listener.take(), (Strings{"save", "pending"}));
}

TEST_F(TransactionTest, DismissedTwiceTimesOutSixSecondsAfterTheFirst)
{
    t->purchaseUIDismissed();
    pump(2.0f);
    t->purchaseUIDismissed();
    // The first timer is due at 6.0 seconds and the second at 8.0. The clock now stands at 5.9, so
    // nothing has fired; the next 0.2 seconds bring the first one, and the last 3.0 pass the
    // second, which finds state 0 already left.
    pump(3.9f);
    EXPECT_EQ(t->getStateId(), 0);
    pump(0.2f);
    EXPECT_EQ(t->getStateId(), 1);
    EXPECT_EQ(listener.take(), (Strings{"save", "pending"}));
    pump(3.0f);
    EXPECT_TRUE(listener.take().empty()) << "the second post finds no listener";
}

TEST_F(TransactionTest, PendingCourseAndWaitingReportedOncePerObject)
{
    // Moves the transaction from state 0 to the pending state; the calls this makes are dropped
    // because the test starts from there.
    t->resume();
    listener.take();
    t->retry();
    t->retry();
    EXPECT_EQ(listener.take(), (Strings{"updated PURCHASE_WAITING"}));
    // The restored object reports waiting again, which shows that the mark for having reported it
    // belongs to the object and is not part of the JSON.
    const auto again = restored(t->toJSON());
    again->retry();
    EXPECT_EQ(listener.take(), (Strings{"updated PURCHASE_WAITING"}));
    // A retry is due after five seconds. Two retries of t and one of the restored object make
    // three posts, each giving a save and a pending call.
    pump(5.1f);
    // Pending keeps its listener on re-entry, so both posts of the first
    // transaction reach it, and the restored one fires once.
    EXPECT_EQ(listener.take(), (Strings{"save", "pending", "save", "pending", "save", "pending"}));

    t->accepted();
    EXPECT_EQ(t->getStateId(), 2);
    EXPECT_EQ(listener.take(), (Strings{"updated PURCHASE_PENDING", "save"}));
    t->resume();
    EXPECT_TRUE(listener.take().empty());
    t->purchaseSucceeded(PURCHASE_SUCCEEDED, "p", {});
    // Success after acceptance leads to state 4 and closes the pending entry, while success
    // straight from state 0 leads to state 5 and a verification.
    EXPECT_EQ(t->getStateId(), 4);
    EXPECT_EQ(listener.take(), (Strings{"save", "closePending"}));
    t->finished(PURCHASE_SUCCEEDED);
    EXPECT_EQ(listener.take(), (Strings{"finish"}));
    // Finishing from state 4 reports no new status, so the one set by accepted() remains.
    EXPECT_EQ(t->getStatus(), PURCHASE_PENDING);
}

TEST_F(TransactionTest, ARetryTimerArmedInPendingFiresInWaitingAccept)
{
    t->resume();
    t->retry();
    listener.take();
    t->purchaseFailed(PURCHASE_CANCELED, "p", {});
    EXPECT_EQ(t->getStateId(), 3);
    EXPECT_EQ(listener.take(), (Strings{"updated PURCHASE_CANCELED", "save"}));
    // The timer was armed before the failure and still fires in state 3. There the order is
    // pending and then save, the reverse of the order in the pending state.
    pump(5.1f);
    EXPECT_EQ(listener.take(), (Strings{"pending", "save"}));
    t->finished(PURCHASE_SUCCEEDED);
    EXPECT_EQ(listener.take(), (Strings{"finish"}));
    EXPECT_EQ(t->getStatus(), PURCHASE_CANCELED);
}

TEST_F(TransactionTest, ConfirmingFailureReportsAndCloses)
{
    t->purchaseSucceeded(PURCHASE_SUCCEEDED, "p", {});
    listener.take();
    // A refused confirmation still ends in finish, so the store does not keep the transaction
    // open; the failure is reported first.
    t->finished(PURCHASE_FAILED);
    EXPECT_EQ(listener.take(), (Strings{"updated PURCHASE_FAILED", "finish"}));
}

// Sends events back into the transaction from inside its own callbacks. Verification is requested
// by an entry action, when the new state is already set, so finished() may nest there. A status
// update is sent in the middle of a transition, when no state is set, so retry() raises.
struct Reentrant : Recorder
{
    void verifyTransaction(PaymentTransaction* t) override
    {
        Recorder::verifyTransaction(t);
        t->finished(PURCHASE_SUCCEEDED); // the local handler answers at once
    }
    void transactionUpdated(PaymentTransaction* t) override
    {
        Recorder::transactionUpdated(t);
        try
        {
            t->retry();
        }
        catch (const statemap::StateUndefinedException&)
        {
            calls.push_back("refused");
        }
    }
};

TEST(TransactionNesting, AnswersFromEntryActionsNestAndEventsInsideActionsAreRefused)
{
    Reentrant listener;
    lang::Ptr<PaymentTransaction> t = new PaymentTransaction(&listener, "Local", product());
    // This one call runs the whole course: 0 to 5 with save and verify, then from inside verify on
    // to 6 with the update, the refused retry and finish.
    t->purchaseSucceeded(PURCHASE_SUCCEEDED, "p", {});
    EXPECT_EQ(t->getStateId(), 6);
    EXPECT_EQ(listener.calls, (Strings{"save", "verify", "updated PURCHASE_SUCCEEDED", "refused", "finish"}));
}

TEST_F(TransactionTest, RestoringReadsTheReceiptAndRefusesBadRecords)
{
    util::JSON json = t->toJSON();
    // The record holds the receipt id twice; with different values in both places the test shows
    // that the one inside the receipt wins.
    json["receiptId"] = "outer";
    json["receipt"]["id"] = "inner";
    json["receipt"]["data"]["k"] = "v";
    json["fsm"]["state"] = 5;
    const auto back = restored(json);
    EXPECT_EQ(back->getReceiptId(), "inner");
    EXPECT_EQ(back->getReceipt(), (ReceiptData{{"k", "v"}}));
    EXPECT_EQ(back->getStateId(), 5);
    EXPECT_TRUE(listener.take().empty()) << "no entry action runs on restore";

    // One past the last state, 6, so this is the smallest number that must be refused.
    json["fsm"]["state"] = 7;
    try
    {
        restored(json);
        FAIL();
    }
    catch (const statemap::IndexOutOfBoundsException& e)
    {
        EXPECT_EQ(e.getIndex(), 7);
        EXPECT_EQ(e.getMinIndex(), 0);
        EXPECT_EQ(e.getMaxIndex(), 6);
    }
    // A valid state again, so that the missing receipt is the sole reason for the exception below.
    json["fsm"]["state"] = 1;
    json.getObject().erase("receipt");
    EXPECT_THROW(restored(json), util::JSON::KeyNotFound);
    json = t->toJSON();
    json["status"] = "x";
    EXPECT_THROW(restored(json), util::JSON::BadType);
}

} // namespace
