#include "cloud/framework/util/JSON.h"

#include "cloud/framework/util/JSONWriter.h"

#include <cmath>
#include <limits>

namespace util
{

namespace
{

// Truncation toward zero; NaN gives 0 and out-of-range values saturate, so
// hostile numbers never reach undefined behaviour.
int64_t truncateToInt64(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 9223372036854775808.0)
        return std::numeric_limits<int64_t>::max();
    if (v < -9223372036854775808.0)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

} // namespace

JSON::KeyNotFound::KeyNotFound(const std::string& key) : JSONException(lang::Format("Key \"{0}\" not found", key))
{
}

JSON::BadType::BadType(Type expected, Type actual)
    : JSONException(lang::Format("Expected type: {0}, got: {1}", typeName(expected), typeName(actual)))
{
}

JSON::JSON(JSON&& other) noexcept
    : lang::Object(), m_type(other.m_type), m_stringValue(std::move(other.m_stringValue)),
      m_arrayValue(std::move(other.m_arrayValue)), m_objectValue(std::move(other.m_objectValue)),
      m_doubleValue(other.m_doubleValue), m_intValue(other.m_intValue)
{
}

JSON::JSON(const std::string& value) : m_type(TYPE_STRING), m_stringValue(value)
{
}

JSON::JSON(const ArrayType& value) : m_type(TYPE_ARRAY), m_arrayValue(value)
{
}

JSON::JSON(const ObjectType& value) : m_type(TYPE_OBJECT), m_objectValue(value)
{
}

JSON::JSON(const std::map<std::string, std::string>& value)
{
    for (const auto& [key, text] : value)
        (*this)[key] = text;
}

JSON::~JSON() = default;

void JSON::reset(Type type)
{
    m_type = type;
    m_stringValue.clear();
    m_arrayValue.clear();
    m_objectValue.clear();
    m_doubleValue = 0.0;
    m_intValue = 0;
}

JSON& JSON::operator=(const JSON& other)
{
    if (this != &other)
    {
        // Copy first: the source may live inside this value.
        JSON copy(other);
        *this = std::move(copy);
    }
    return *this;
}

JSON& JSON::operator=(JSON&& other) noexcept
{
    if (this != &other)
    {
        // Detach the source first: it may be a member of this value.
        JSON source(std::move(other));
        m_type = source.m_type;
        m_stringValue.swap(source.m_stringValue);
        m_arrayValue.swap(source.m_arrayValue);
        m_objectValue.swap(source.m_objectValue);
        m_doubleValue = source.m_doubleValue;
        m_intValue = source.m_intValue;
    }
    return *this;
}

JSON& JSON::operator=(bool value)
{
    reset(TYPE_BOOL);
    m_intValue = value ? 1 : 0;
    return *this;
}

JSON& JSON::operator=(double value)
{
    reset(TYPE_NUMBER);
    m_doubleValue = value;
    m_intValue = truncateToInt64(value);
    return *this;
}

JSON& JSON::operator=(const char* value)
{
    return *this = std::string(value ? value : "");
}

JSON& JSON::operator=(const std::string& value)
{
    std::string copy(value);
    reset(TYPE_STRING);
    m_stringValue = std::move(copy);
    return *this;
}

JSON& JSON::operator=(const ArrayType& value)
{
    ArrayType copy(value);
    reset(TYPE_ARRAY);
    m_arrayValue = std::move(copy);
    return *this;
}

JSON& JSON::operator=(const ObjectType& value)
{
    ObjectType copy(value);
    reset(TYPE_OBJECT);
    m_objectValue = std::move(copy);
    return *this;
}

const char* JSON::typeName(int32_t type)
{
    static const char* const names[] = {"Null", "Bool", "Number", "String", "Array", "Object"};
    return type >= 0 && type <= TYPE_OBJECT ? names[type] : "";
}

void JSON::checkType(Type expected) const
{
    if (m_type != expected)
        throw BadType(expected, m_type);
}

JSON& JSON::operator[](const std::string& key)
{
    if (m_type == TYPE_NULL)
        reset(TYPE_OBJECT);
    checkType(TYPE_OBJECT);
    return m_objectValue[key];
}

const JSON& JSON::getValue(const std::string& key) const
{
    checkType(TYPE_OBJECT);
    const auto it = m_objectValue.find(key);
    if (it == m_objectValue.end())
        throw KeyNotFound(key);
    return it->second;
}

JSON& JSON::getValue(const std::string& key)
{
    return const_cast<JSON&>(static_cast<const JSON&>(*this).getValue(key));
}

bool JSON::hasKey(const std::string& key) const
{
    return m_type == TYPE_OBJECT && m_objectValue.count(key) != 0;
}

bool JSON::hasMember(const std::string& key, Type type) const
{
    if (m_type != TYPE_OBJECT)
        return false;
    const auto it = m_objectValue.find(key);
    return it != m_objectValue.end() && it->second.m_type == type;
}

bool JSON::getBool() const
{
    checkType(TYPE_BOOL);
    return m_intValue != 0;
}

int32_t JSON::getInt() const
{
    checkType(TYPE_NUMBER);
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(m_intValue)));
}

int64_t JSON::getLong() const
{
    checkType(TYPE_NUMBER);
    return m_intValue;
}

uint64_t JSON::getULong() const
{
    checkType(TYPE_NUMBER);
    return static_cast<uint64_t>(m_intValue);
}

float JSON::getFloat() const
{
    checkType(TYPE_NUMBER);
    return static_cast<float>(m_doubleValue);
}

double JSON::getDouble() const
{
    checkType(TYPE_NUMBER);
    return m_doubleValue;
}

const std::string& JSON::getString() const
{
    checkType(TYPE_STRING);
    return m_stringValue;
}

std::string& JSON::getString()
{
    checkType(TYPE_STRING);
    return m_stringValue;
}

const JSON::ArrayType& JSON::getArray() const
{
    checkType(TYPE_ARRAY);
    return m_arrayValue;
}

JSON::ArrayType& JSON::getArray()
{
    checkType(TYPE_ARRAY);
    return m_arrayValue;
}

const JSON::ObjectType& JSON::getObject() const
{
    checkType(TYPE_OBJECT);
    return m_objectValue;
}

JSON::ObjectType& JSON::getObject()
{
    checkType(TYPE_OBJECT);
    return m_objectValue;
}

void JSON::write(const std::string& key, Visitor& visitor) const
{
    switch (m_type)
    {
    case TYPE_NULL:
        visitor.visit(key);
        break;
    case TYPE_BOOL:
        visitor.visit(key, m_intValue != 0);
        break;
    case TYPE_NUMBER:
        visitor.visit(key, m_doubleValue, m_intValue);
        break;
    case TYPE_STRING:
        visitor.visit(key, m_stringValue);
        break;
    case TYPE_ARRAY:
        visitor.beginArray(key);
        for (const JSON& element : m_arrayValue)
            element.write(std::string(), visitor);
        visitor.endArray();
        break;
    case TYPE_OBJECT:
        visitor.beginObject(key);
        for (const auto& [memberKey, member] : m_objectValue)
            member.write(memberKey, visitor);
        visitor.endObject();
        break;
    }
}

std::string JSON::toString(bool pretty) const
{
    JSONWriter writer(pretty);
    write(std::string(), writer);
    return writer.takeOutput();
}

} // namespace util
