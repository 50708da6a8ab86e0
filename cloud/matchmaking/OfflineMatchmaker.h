#pragma once

// The player's matchmaking attributes on the cloud and matches by them.
// Requests run one at a time, in call order, on the instance's worker;
// results arrive inside the cloud update, never inside the call. Nothing of
// an instance runs after it is destroyed.

#include "cloud/matchmaking/Variant.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tmv
{
class HalveryIdentity;
}

namespace tmv::matchmaking
{

class OfflineMatchmaker
{
public:
    enum ResultCode : int32_t
    {
        Success = 0,
        ServiceUnreachable = 1,
        RequestFailed = 2,
    };
    using GetAttributesCallback = std::function<void(ResultCode, const AttributeMap&)>;
    using SetAttributesCallback = std::function<void(ResultCode)>;
    using MatchUsersCallback = std::function<void(ResultCode, const std::vector<std::string>&)>;

    // The identity must outlive the requests still running at destruction.
    explicit OfflineMatchmaker(HalveryIdentity* identity);
    ~OfflineMatchmaker();
    OfflineMatchmaker(const OfflineMatchmaker&) = delete;
    OfflineMatchmaker& operator=(const OfflineMatchmaker&) = delete;

    void getAttributes(const GetAttributesCallback& callback);
    // An empty map sends nothing and succeeds.
    void setAttributes(const AttributeMap& attributes, const SetAttributesCallback& callback);
    // A negative amount asks for 0.
    void matchUsers(const std::string& matchName, const AttributeMap& arguments, const MatchUsersCallback& callback,
                    int32_t amount);

    class Impl;

private:
    Impl* m_impl;
};

} // namespace tmv::matchmaking
