#pragma once

// The body kinds a request can carry. Each contributes its content-type
// line(s) and its bytes when attached with Request::setBody.

#include "cloud/core/requests/Request.h"

namespace tmv
{

// "Content-type: application/json"; compact JSON text.
class JsonBody : public Body
{
public:
    explicit JsonBody(const util::JSON& value) : m_value(value) {}
    HeaderSet getHeaders() const override;
    std::string getContent() const override;

private:
    util::JSON m_value;
};

// "Content-type: application/x-www-form-urlencoded"; encoded pairs in order.
class FormDataBody : public Body
{
public:
    explicit FormDataBody(const ParameterList& parameters) : m_parameters(parameters) {}
    HeaderSet getHeaders() const override;
    std::string getContent() const override;

private:
    ParameterList m_parameters;
};

// "Content-Type: application/protobuf"; the serialized bytes unchanged.
class ProtoBufBody : public Body
{
public:
    explicit ProtoBufBody(const std::string& bytes) : m_bytes(bytes) {}
    HeaderSet getHeaders() const override;
    std::string getContent() const override;

private:
    std::string m_bytes;
};

// Marks an already gzip-compressed body with "Content-Encoding: gzip"; it
// compresses nothing. Holds a reference: build it in the statement that
// attaches it.
class CompressGzip : public Body
{
public:
    explicit CompressGzip(const Body& inner) : m_inner(inner) {}
    HeaderSet getHeaders() const override;
    std::string getContent() const override;

private:
    const Body& m_inner;
};

// "Content-type: text/plain"; reads the referenced string when attached.
class PlainBody : public Body
{
public:
    explicit PlainBody(const std::string& text) : m_text(text) {}
    HeaderSet getHeaders() const override;
    std::string getContent() const override;

private:
    const std::string& m_text;
};

} // namespace tmv
