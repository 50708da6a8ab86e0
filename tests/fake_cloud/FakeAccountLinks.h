#pragma once

// The game's account link service on the local cloud: "register" takes a
// player's network ids (form fields "facebook_id", "gamecenter_id") and
// the user number the game holds ("user_number", -1 before its first
// registration) and answers the player's user number; "links" takes the
// friends' ids (one field each, repeated names; none comes as a plain
// GET) and answers the pairs of a Facebook id and a Game Center id that
// belong to one registered user. The users are kept as JSON in a file
// readable by its owner only. Test support only.

#include "tests/fake_cloud/FakeCloud.h"

#include <memory>
#include <string>

namespace fakecloud
{

class FakeAccountLinks
{
public:
    // Routes "<root>/register" and "<root>/links"; the users in `stateFile`.
    FakeAccountLinks(FakeCloud& cloud, const std::string& root, const std::string& stateFile);
    FakeAccountLinks(const FakeAccountLinks&) = delete;
    FakeAccountLinks& operator=(const FakeAccountLinks&) = delete;

    // The registered users, as kept in the file.
    std::string stateJson() const;

private:
    // Shared with the routes, which may still answer after this object went.
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace fakecloud
