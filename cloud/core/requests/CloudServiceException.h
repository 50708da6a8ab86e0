#pragma once

// The one failure type of the cloud core: a message and a code, the HTTP
// status of a refused call or -1 for every failure without a status. Service
// clients catch it on their workers and turn it into their own error codes.
// Messages never carry access or refresh tokens.

#include <stdexcept>
#include <string>

namespace tmv
{

class CloudServiceException : public std::runtime_error
{
public:
    explicit CloudServiceException(const std::string& message, int code = -1)
        : std::runtime_error(message), m_code(code)
    {
    }
    ~CloudServiceException() override = default;

    int getCode() const { return m_code; }

private:
    int m_code;
};

// The operation needs a logged-in account that the device lacks.
class CloudServiceNorvashLoginRequiredException : public CloudServiceException
{
public:
    explicit CloudServiceNorvashLoginRequiredException(const std::string& message) : CloudServiceException(message, -1)
    {
    }
    ~CloudServiceNorvashLoginRequiredException() override = default;
};

} // namespace tmv
