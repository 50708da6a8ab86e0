/*
 * Holds one JSON value as a type tag plus either number fields or an owned heap payload for
 * strings, arrays and objects, and writes it out through a visitor. Assigning a plain value
 * releases the payload under its old tag before the new tag is set. The typed getters check the
 * tag first and throw on a mismatch, with no conversion between types. A null payload under a
 * string, array or object tag stands for an empty value, which is how such a value reads after a
 * move.
 */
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
    // The largest int64_t has no exact double, so the test uses 2^63, the first value out of
    // range. -2^63 does fit, hence the strict comparison below.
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

JSON::JSON(const JSON& other)
    : lang::Object(other), m_type(other.m_type), m_doubleValue(other.m_doubleValue), m_intValue(other.m_intValue)
{
    if (other.m_payload == nullptr)
        return;
    if (m_type == TYPE_STRING)
        m_payload = new std::string(other.stringValue());
    else if (m_type == TYPE_ARRAY)
        m_payload = new ArrayType(other.arrayValue());
    else if (m_type == TYPE_OBJECT)
        m_payload = new ObjectType(other.objectValue());
}

JSON::JSON(JSON&& other) noexcept
    : lang::Object(), m_type(other.m_type), m_payload(other.m_payload), m_doubleValue(other.m_doubleValue),
      m_intValue(other.m_intValue)
{
    // Ownership has moved; without this both destructors would delete the same payload. The source
    // keeps its type.
    other.m_payload = nullptr;
}

JSON::JSON(const std::string& value) : m_type(TYPE_STRING), m_payload(new std::string(value))
{
}

JSON::JSON(const ArrayType& value) : m_type(TYPE_ARRAY), m_payload(new ArrayType(value))
{
}

JSON::JSON(const ObjectType& value) : m_type(TYPE_OBJECT), m_payload(new ObjectType(value))
{
}

JSON::JSON(const std::map<std::string, std::string>& value)
{
    for (const auto& [key, text] : value)
        (*this)[key] = text;
}

JSON::~JSON()
{
    releasePayload();
}

// Must run while m_type still names what m_payload points to, because the tag picks the type to
// delete. Deleting a container destroys its elements, which release their own payloads in turn.
void JSON::releasePayload() noexcept
{
    if (m_payload == nullptr)
        return;
    if (m_type == TYPE_STRING)
        delete static_cast<std::string*>(m_payload);
    else if (m_type == TYPE_ARRAY)
        delete static_cast<ArrayType*>(m_payload);
    else if (m_type == TYPE_OBJECT)
        delete static_cast<ObjectType*>(m_payload);
    m_payload = nullptr;
}

void JSON::reset(Type type)
{
    releasePayload();
    m_type = type;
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
        // Detach the source first: it may be a member of this value. The old
        // contents go with it.
        JSON source(std::move(other));
        // source leaves with the old payload and its tag, and its destructor frees them at the end
        // of the block. In v = std::move(v["a"]) the member's payload is already detached when the
        // old object is deleted.
        std::swap(m_type, source.m_type);
        std::swap(m_payload, source.m_payload);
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
    // Both forms are kept, so 3.9 reads as 3.9 through getDouble and as 3 through getLong.
    m_intValue = truncateToInt64(value);
    return *this;
}

JSON& JSON::operator=(const char* value)
{
    // A null pointer is stored as an empty string.
    return *this = std::string(value ? value : "");
}

JSON& JSON::operator=(const std::string& value)
{
    // Copied before the reset, as value may be this object's own string; if the allocation throws,
    // the old contents remain. The array and object versions follow the same order.
    std::string* copy = new std::string(value);
    reset(TYPE_STRING);
    m_payload = copy;
    return *this;
}

JSON& JSON::operator=(const ArrayType& value)
{
    ArrayType* copy = new ArrayType(value);
    reset(TYPE_ARRAY);
    m_payload = copy;
    return *this;
}

JSON& JSON::operator=(const ObjectType& value)
{
    ObjectType* copy = new ObjectType(value);
    reset(TYPE_OBJECT);
    m_payload = copy;
    return *this;
}

// The accessors are reached only with the matching type.
const std::string& JSON::stringValue() const
{
    // The const version cannot create a payload on demand as the other one does, so it answers a
    // null payload with a shared empty string.
    static const std::string empty;
    return m_payload ? *static_cast<const std::string*>(m_payload) : empty;
}

std::string& JSON::stringValue()
{
    if (!m_payload)
        m_payload = new std::string();
    return *static_cast<std::string*>(m_payload);
}

const JSON::ArrayType& JSON::arrayValue() const
{
    static const ArrayType empty;
    return m_payload ? *static_cast<const ArrayType*>(m_payload) : empty;
}

JSON::ArrayType& JSON::arrayValue()
{
    if (!m_payload)
        m_payload = new ArrayType();
    return *static_cast<ArrayType*>(m_payload);
}

const JSON::ObjectType& JSON::objectValue() const
{
    static const ObjectType empty;
    return m_payload ? *static_cast<const ObjectType*>(m_payload) : empty;
}

JSON::ObjectType& JSON::objectValue()
{
    if (!m_payload)
        m_payload = new ObjectType();
    return *static_cast<ObjectType*>(m_payload);
}

const char* JSON::typeName(int32_t type)
{
    // Indexed by the type value, so the names must stay in the order of the Type enumeration.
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
    // A null value becomes an object here, so members can be assigned without preparing it; any
    // other non-object throws BadType.
    if (m_type == TYPE_NULL)
        reset(TYPE_OBJECT);
    checkType(TYPE_OBJECT);
    return objectValue()[key];
}

const JSON& JSON::getValue(const std::string& key) const
{
    checkType(TYPE_OBJECT);
    const ObjectType& members = objectValue();
    const auto it = members.find(key);
    if (it == members.end())
        throw KeyNotFound(key);
    return it->second;
}

JSON& JSON::getValue(const std::string& key)
{
    // Shares the const lookup and its exceptions; casting const away is valid because this object
    // is not const.
    return const_cast<JSON&>(static_cast<const JSON&>(*this).getValue(key));
}

bool JSON::hasKey(const std::string& key) const
{
    // A value that is not an object answers false here, where getValue throws.
    return m_type == TYPE_OBJECT && objectValue().count(key) != 0;
}

bool JSON::hasMember(const std::string& key, Type type) const
{
    if (m_type != TYPE_OBJECT)
        return false;
    const ObjectType& members = objectValue();
    const auto it = members.find(key);
    return it != members.end() && it->second.m_type == type;
}

bool JSON::getBool() const
{
    checkType(TYPE_BOOL);
    return m_intValue != 0;
}

int32_t JSON::getInt() const
{
    checkType(TYPE_NUMBER);
    // Keeps the low 32 bits instead of saturating: 4294967297 reads as 1.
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
    // A negative number wraps around, so -1 reads as 18446744073709551615.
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
    return stringValue();
}

std::string& JSON::getString()
{
    checkType(TYPE_STRING);
    return stringValue();
}

const JSON::ArrayType& JSON::getArray() const
{
    checkType(TYPE_ARRAY);
    return arrayValue();
}

JSON::ArrayType& JSON::getArray()
{
    checkType(TYPE_ARRAY);
    return arrayValue();
}

const JSON::ObjectType& JSON::getObject() const
{
    checkType(TYPE_OBJECT);
    return objectValue();
}

JSON::ObjectType& JSON::getObject()
{
    checkType(TYPE_OBJECT);
    return objectValue();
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
        // The visitor gets both forms and can choose between them.
        visitor.visit(key, m_doubleValue, m_intValue);
        break;
    case TYPE_STRING:
        visitor.visit(key, stringValue());
        break;
    case TYPE_ARRAY:
        visitor.beginArray(key);
        // Elements have no key, so they pass an empty one, as the root does in toString. Nested
        // values recurse, and the end call comes after all of the contents.
        for (const JSON& element : arrayValue())
            element.write(std::string(), visitor);
        visitor.endArray();
        break;
    case TYPE_OBJECT:
        visitor.beginObject(key);
        for (const auto& [memberKey, member] : objectValue())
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
