#pragma once

// A cloud HTTP call as data: URL, ordered query parameters, a sorted set of
// header lines, body bytes and a time-out. The network access proxy turns it
// into an exchange; service requests (HalveryRequest.h) build one from the
// identity's server address. Plain value: copies share nothing.

#include "cloud/framework/util/JSON.h"

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tmv
{

// (name, value) pairs in insertion order; names may repeat. Query
// parameters and form fields alike.
using ParameterList = std::vector<std::pair<std::string, std::string>>;
// Whole "Name: value" lines in ascending byte order; case matters.
using HeaderSet = std::set<std::string>;

// Source of a request body: its header lines and its bytes, read once when
// the body is attached.
class Body
{
public:
    virtual ~Body() = default;
    virtual HeaderSet getHeaders() const = 0;
    virtual std::string getContent() const = 0;
};

class Request
{
public:
    explicit Request(const std::string& url);
    Request(const Request&) = default;
    Request& operator=(const Request&) = default;
    virtual ~Request() = default;

    void addParameter(const std::pair<std::string, std::string>& parameter);
    // A line already present (byte for byte) is not added twice.
    void addHeader(const std::string& line);
    // Unites the body's header lines with these and appends its content, so
    // a second body concatenates.
    void setBody(const Body& body);
    void setUrl(const std::string& url);

    // The URL, then "?" and the encoded parameters when there are any.
    std::string getUrl() const;
    std::string getBody() const { return m_body; }
    const HeaderSet& getHeaders() const { return m_headers; }
    const ParameterList& getParameters() const { return m_parameters; }
    // Milliseconds; 0 sets no time-out of the request's own.
    void setTimeout(int32_t milliseconds) { m_timeout = milliseconds; }
    int32_t getTimeout() const { return m_timeout; }

private:
    std::string m_url;
    ParameterList m_parameters;
    HeaderSet m_headers;
    std::string m_body;
    int32_t m_timeout = 0;
};

void addFormParameter(ParameterList& list, const std::string& name, const std::string& value);
// Assigns the value to every pair of that name; appends one when none has it.
void setFormParameter(ParameterList& list, const std::string& name, const std::string& value);
// "a=1&b=" with names and values URL-encoded, in list order.
std::string encodeFormParameters(const ParameterList& list);
// Null for an empty list; a later pair of the same name wins.
util::JSON formParametersToJSON(const ParameterList& list);

} // namespace tmv
