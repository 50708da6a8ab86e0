#pragma once

// A cloud call described by service, version and path. It becomes a Request
// with a full URL only when sent: server address of the identity, "/",
// service, "/", version, "/", path. The service clients never write URLs.

#include "cloud/core/requests/Request.h"

#include <cstdint>
#include <string>

namespace tmv
{

class Identity;

class HalveryRequest
{
public:
    HalveryRequest(const std::string& service, const std::string& version, const std::string& path);
    HalveryRequest(const HalveryRequest&) = default;
    HalveryRequest& operator=(const HalveryRequest&) = default;
    virtual ~HalveryRequest() = default;

    void addParameter(const std::pair<std::string, std::string>& parameter);
    void addHeader(const std::string& line);
    // Appends, as Request::setBody does.
    void setBody(const Body& body);
    // Milliseconds; -1 (the default) leaves the built request without one.
    void setTimeout(int32_t milliseconds) { m_timeout = milliseconds; }
    void setVersion(const std::string& version) { m_version = version; }

    std::string getService() const { return m_service; }
    std::string getVersion() const { return m_version; }
    std::string getPath() const { return m_path; }
    // The collected parameters, lines and body; its URL stays "URL_NOT_SET".
    const Request& getRequest() const { return m_request; }

    // The request to send; leaves this object unchanged.
    virtual Request buildRequest(Identity& identity) const;

protected:
    Request finish(const std::string& url) const;

private:
    std::string m_service;
    std::string m_version;
    std::string m_path;
    int32_t m_timeout = -1;
    Request m_request;
};

// Service "identity", version "2.0"; "3.0" for "sklid/login",
// "guest/upgrade", "profile/own" and "refresh" in any letter case.
class IdentityRequest : public HalveryRequest
{
public:
    explicit IdentityRequest(const std::string& path);
};

class NotificationRequest : public HalveryRequest
{
public:
    explicit NotificationRequest(const std::string& path) : HalveryRequest("push", "1.0", path) {}
};

class OldAssetRequest : public HalveryRequest
{
public:
    explicit OldAssetRequest(const std::string& path) : HalveryRequest("assets", "2.0", path) {}
};

class StorageRequest : public HalveryRequest
{
public:
    explicit StorageRequest(const std::string& path) : HalveryRequest("storage", "1.0", path) {}
};

// URL: base, service, version, "apps", the client identifier, then the path.
class AppRequest : public HalveryRequest
{
public:
    using HalveryRequest::HalveryRequest;
    Request buildRequest(Identity& identity) const override;
};

class NewAssetRequest : public AppRequest
{
public:
    explicit NewAssetRequest(const std::string& path) : AppRequest("moxtern", "1", path) {}
};

} // namespace tmv
