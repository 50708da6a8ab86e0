#include "cloud/core/requests/HalveryRequest.h"

#include "cloud/core/identity/Identity.h"
#include "cloud/framework/lang/String.h"

#include <array>

namespace tmv
{

HalveryRequest::HalveryRequest(const std::string& service, const std::string& version, const std::string& path)
    : m_service(service), m_version(version), m_path(path), m_request("URL_NOT_SET")
{
}

void HalveryRequest::addParameter(const std::pair<std::string, std::string>& parameter)
{
    m_request.addParameter(parameter);
}

void HalveryRequest::addHeader(const std::string& line)
{
    m_request.addHeader(line);
}

void HalveryRequest::setBody(const Body& body)
{
    m_request.setBody(body);
}

Request HalveryRequest::finish(const std::string& url) const
{
    Request built(m_request);
    built.setUrl(url);
    if (m_timeout >= 0)
        built.setTimeout(m_timeout);
    return built;
}

Request HalveryRequest::buildRequest(Identity& identity) const
{
    return finish(identity.getServerUrl() + "/" + m_service + "/" + m_version + "/" + m_path);
}

Request AppRequest::buildRequest(Identity& identity) const
{
    return finish(identity.getServerUrl() + "/" + getService() + "/" + getVersion() + "/apps/" +
                  identity.getClientId() + "/" + getPath());
}

namespace
{

std::string identityVersionFor(const std::string& path)
{
    static const std::array<const char*, 4> newer = {"sklid/login", "guest/upgrade", "profile/own", "refresh"};
    const std::string lower = lang::toLower(path);
    for (const char* p : newer)
    {
        if (lower == p)
            return "3.0";
    }
    return "2.0";
}

} // namespace

IdentityRequest::IdentityRequest(const std::string& path) : HalveryRequest("identity", identityVersionFor(path), path)
{
}

} // namespace tmv
