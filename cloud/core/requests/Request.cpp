#include "cloud/core/requests/Request.h"

#include "cloud/core/encoding/StringUtils.h"
#include "cloud/core/requests/Body.h"

namespace tmv
{

Request::Request(const std::string& url) : m_url(url)
{
}

void Request::addParameter(const std::pair<std::string, std::string>& parameter)
{
    m_parameters.push_back(parameter);
}

void Request::addHeader(const std::string& line)
{
    m_headers.insert(line);
}

void Request::setBody(const Body& body)
{
    const HeaderSet lines = body.getHeaders();
    m_headers.insert(lines.begin(), lines.end());
    m_body += body.getContent();
}

void Request::setUrl(const std::string& url)
{
    m_url = url;
}

std::string Request::getUrl() const
{
    if (m_parameters.empty())
        return m_url;
    return m_url + "?" + encodeFormParameters(m_parameters);
}

void addFormParameter(ParameterList& list, const std::string& name, const std::string& value)
{
    list.emplace_back(name, value);
}

void setFormParameter(ParameterList& list, const std::string& name, const std::string& value)
{
    bool found = false;
    for (auto& pair : list)
    {
        if (pair.first == name)
        {
            pair.second = value;
            found = true;
        }
    }
    if (!found)
        list.emplace_back(name, value);
}

std::string encodeFormParameters(const ParameterList& list)
{
    std::string text;
    for (const auto& pair : list)
        text = appendEncodedParameter(std::move(text), pair);
    return text;
}

util::JSON formParametersToJSON(const ParameterList& list)
{
    util::JSON result;
    for (const auto& [name, value] : list)
        result[name] = value;
    return result;
}

HeaderSet JsonBody::getHeaders() const
{
    return {"Content-type: application/json"};
}

std::string JsonBody::getContent() const
{
    return m_value.toString(false);
}

HeaderSet FormDataBody::getHeaders() const
{
    return {"Content-type: application/x-www-form-urlencoded"};
}

std::string FormDataBody::getContent() const
{
    return encodeFormParameters(m_parameters);
}

HeaderSet ProtoBufBody::getHeaders() const
{
    return {"Content-Type: application/protobuf"};
}

std::string ProtoBufBody::getContent() const
{
    return m_bytes;
}

HeaderSet CompressGzip::getHeaders() const
{
    HeaderSet lines = m_inner.getHeaders();
    lines.insert("Content-Encoding: gzip");
    return lines;
}

std::string CompressGzip::getContent() const
{
    return m_inner.getContent();
}

HeaderSet PlainBody::getHeaders() const
{
    return {"Content-type: text/plain"};
}

std::string PlainBody::getContent() const
{
    return m_text;
}

} // namespace tmv
