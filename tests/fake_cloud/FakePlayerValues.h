#pragma once

// Each account's own values on the fake matchmaking service ("matchmaking",
// "1.0"): GET "attributes" answers the signed-in account's values
// ({"attributes": {...}}, an empty object for an account without any);
// POST "attributes" takes {"attributes": {...}} and replaces the members it
// names. A request without an account is refused (401). The values can be
// kept in a file (readable by its owner only) across runs. Test support only.

#include "tests/fake_cloud/FakeCloud.h"

#include <functional>
#include <memory>
#include <string>

namespace fakecloud
{

class FakePlayerValues
{
public:
    // `accountOf` names a request's account ("" for none); `stateFile`, when
    // not empty, keeps the values: read now, written after each change.
    FakePlayerValues(FakeCloud& cloud, const std::string& prefix,
                     std::function<std::string(const ReceivedRequest&)> accountOf, const std::string& stateFile = "");
    FakePlayerValues(const FakePlayerValues&) = delete;
    FakePlayerValues& operator=(const FakePlayerValues&) = delete;

    // Sets one value of an account, as the service itself would.
    void set(const std::string& account, const std::string& key, const nlohmann::json& value);
    // Raises a whole-number value of an account by one (from 0 when it has
    // none, or none that is a whole number): a count the service keeps.
    void count(const std::string& account, const std::string& key);
    // The account's values as JSON text ("{}" for none).
    std::string valuesOf(const std::string& account) const;

private:
    // Shared with the routes, which may still answer after this object went.
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace fakecloud
