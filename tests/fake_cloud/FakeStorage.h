#pragma once

// The storage service of the fake cloud: "state" (GET read, POST write) and
// "states/query" below a prefix, version "1.0". States live in memory per
// account; the calling account is the one set here (the tokens carry no
// account). A write whose "hash" differs from the state's is refused with
// 409 unless "force" is "true"; each accepted write gets a new hash
// ("h1", "h2", ...). Requests without an honoured access token get 401.

#include "tests/fake_cloud/FakeCloud.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace fakecloud
{

class FakeStorage
{
public:
    struct State
    {
        std::string value;
        std::string encoding; // "" leaves "encoding" out of answers
        std::string hash;
    };

    FakeStorage(FakeCloud& cloud, const std::string& prefix);

    void setAccount(const std::string& accountId);
    // Sets a state as another client's write would (new hash).
    std::string put(const std::string& accountId, const std::string& key, const std::string& value,
                    const std::string& encoding);
    void erase(const std::string& accountId, const std::string& key);
    bool find(const std::string& accountId, const std::string& key, State& out) const;

    // Every state by (account, key), and putting them back as they were (a
    // server that keeps its states between runs).
    std::map<std::pair<std::string, std::string>, State> states() const;
    void restore(const std::map<std::pair<std::string, std::string>, State>& states);
    // The calling account taken from each request instead of the one set;
    // "" answers 401.
    void setAccountOf(std::function<std::string(const ReceivedRequest&)> accountOf);
    // Called after each accepted write, outside the storage's lock.
    void setWriteListener(std::function<void()> listener);

private:
    Answer read(const ReceivedRequest& request);
    Answer write(const ReceivedRequest& request);
    Answer query(const ReceivedRequest& request);
    bool authorised(const ReceivedRequest& request) const;
    // The calling account, "" when none.
    std::string accountFor(const ReceivedRequest& request) const;

    FakeCloud& m_cloud;
    mutable std::mutex m_lock;
    std::string m_account = "account-1";
    std::map<std::pair<std::string, std::string>, State> m_states;
    int m_nextHash = 1;
    std::function<std::string(const ReceivedRequest&)> m_accountOf;
    std::function<void()> m_written;
};

} // namespace fakecloud
