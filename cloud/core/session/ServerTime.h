#pragma once

// Asks the identity service ("identity/2.0/time") for the server's clock in
// whole seconds since 1970, cut to 32 bits. The device token serves when the
// user session would need a login.

#include <cstdint>
#include <functional>
#include <string>

namespace tmv
{

class Identity;

class Time
{
public:
    // The identity is not owned; it and this object must outlive every
    // asynchronous query started.
    explicit Time(Identity* identity) : m_identity(identity) {}

    // Blocking. Throws CloudServiceException for network, token and status
    // failures and the JSON exceptions for an answer without a numeric
    // "time"; 0 for an answer that is not JSON.
    int32_t fetchServerTime();
    // Returns at once; exactly one callback runs later, inside the cloud
    // update on the main thread. Nothing happens when either is empty.
    void get(const std::function<void(int32_t time)>& onSuccess,
             const std::function<void(int code, const std::string& message)>& onError);

private:
    Identity* m_identity;
};

// The "time" member of the answer, low 32 bits; 0 for text that is not JSON.
int32_t parseServerTime(const std::string& text);

} // namespace tmv
