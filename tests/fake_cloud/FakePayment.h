/*
 * Plays the shop's server for tests: the constructor registers the routes with the cloud it is
 * given, and apart from the limit query they all end in queued(), which plays back the answers a
 * test stored through answer(). The broker operations differ from the rest in having a generated
 * receipt to fall back on. The handlers keep a pointer to this object, so it must live for as long
 * as the cloud may call them. m_lock guards the queued answers and the receipt counter.
 */
#pragma once

// The payment side of the fake cloud below a prefix: the catalogue
// ("catalog" 3.0 "products"), the payment broker ("wallet" 3.0
// "paymentBroker/..."), the wallet state and consume, the voucher codes
// ("codes" 1.0) and rewards ("reward" 1.0). Every route answers what was
// queued for it (the last answer repeats) or, for the broker, a purchased
// receipt "receipt-<n>" with voucher "voucher-<n>" and the current limit.
// Requests without an access token get 401.

#include "tests/fake_cloud/FakeCloud.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace fakecloud
{

class FakePayment
{
public:
    // An empty prefix gives an empty root, so paths don't begin with two slashes; "shop" gives
    // "/shop".
    FakePayment(FakeCloud& cloud, const std::string& prefix)
        : m_cloud(cloud), m_root(prefix.empty() ? "" : "/" + prefix)
    {
        const std::string broker = m_root + "/wallet/3.0/paymentBroker/";
        m_cloud.handle("GET", broker + "availableLimit", [this](const ReceivedRequest& r) { return limit(r); });
        for (const char* operation : {"purchase", "verify", "pending", "confirm", "failPending"})
        {
            const std::string path = broker + operation;
            m_cloud.handle("POST", path, [this, path](const ReceivedRequest& r) { return brokerAnswer(path, r); });
        }
        for (const auto& [method, path] :
             std::vector<std::pair<std::string, std::string>>{{"GET", "/catalog/3.0/products"},
                                                              {"GET", "/wallet/3.0/state"},
                                                              {"POST", "/wallet/3.0/consume"},
                                                              {"GET", "/codes/1.0/verify"},
                                                              {"POST", "/codes/1.0/redeem"},
                                                              {"GET", "/reward/1.0/verify"},
                                                              {"POST", "/reward/1.0/deliverGift"}})
        {
            const std::string full = m_root + path;
            // Status 0 in the fallback is a marker that is never sent: queued() turns it into 404
            // when nothing is queued.
            m_cloud.handle(method, full, [this, full](const ReceivedRequest& r) { return queued(full, r, reply(0, "")); });
        }
        // Stored like a test's own answer, so a later answer() for this path replaces the empty
        // wallet instead of queuing behind it.
        answer("/wallet/3.0/state", {reply(200, R"({"vouchers":[],"balances":[]})")});
    }

    // Path below the prefix, e.g. "/catalog/3.0/products" or
    // "/wallet/3.0/paymentBroker/purchase".
    void answer(const std::string& path, std::vector<Answer> answers)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Drops the earlier list and starts again at the first answer. The key has to equal the
        // full path the route was registered with, or the answers are never found. An empty list
        // brings the route's fallback back.
        m_answers[m_root + path] = {std::move(answers), 0};
    }

    void setLimit(double limit)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_limit = limit;
    }

    std::string path(const std::string& below) const { return m_root + below; }

    static Answer reply(int status, const std::string& body)
    {
        Answer a;
        a.status = status;
        a.body = body;
        return a;
    }

private:
    static bool authorised(const ReceivedRequest& request) { return !request.header("X-Access-Token").empty(); }

    Answer limit(const ReceivedRequest& request)
    {
        if (!authorised(request))
            return reply(401, "");
        std::lock_guard<std::mutex> lock(m_lock);
        // std::to_string writes six decimals, so 300.0 goes out as 300.000000, which is still a
        // JSON number.
        return reply(200, "{\"availableLimit\":" + std::to_string(m_limit) + "}");
    }

    Answer brokerAnswer(const std::string& path, const ReceivedRequest& request)
    {
        std::string n;
        {
            // The lock must end with this block, because queued() takes the same non-recursive
            // mutex. The counter rises with each broker request, even one that gets a queued
            // answer, so a generated receipt after one such request is receipt-2.
            std::lock_guard<std::mutex> lock(m_lock);
            n = std::to_string(++m_receipts);
        }
        const Answer purchased = reply(200, R"({"receipt":{"status":"Purchased","receiptId":"receipt-)" + n +
                                                R"("},"voucher":{"id":"voucher-)" + n + R"("},"availableLimit":)" +
                                                std::to_string(m_limit) + "}");
        return queued(path, request, purchased);
    }

    Answer queued(const std::string& path, const ReceivedRequest& request, const Answer& fallback)
    {
        if (!authorised(request))
            return reply(401, "");
        std::lock_guard<std::mutex> lock(m_lock);
        auto found = m_answers.find(path);
        if (found == m_answers.end() || found->second.first.empty())
            return fallback.status ? fallback : reply(404, "");
        auto& [answers, next] = found->second;
        // With two answers, next runs 0, 1, 2 and the index 0, 1, 1, so the last one repeats. The
        // subtraction can't wrap, since an empty list has returned above.
        const Answer out = answers[std::min(next, answers.size() - 1)];
        ++next;
        return out;
    }

    FakeCloud& m_cloud;
    std::string m_root;
    std::mutex m_lock;
    std::map<std::string, std::pair<std::vector<Answer>, size_t>> m_answers;
    double m_limit = 300.0;
    int m_receipts = 0;
};

} // namespace fakecloud
