#pragma once

#include "cloud/framework/lang/Exception.h"
#include "cloud/framework/lang/Object.h"

#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace util
{

// The framework's JSON value: a tagged value held by value; arrays and
// objects own their elements and a copy is a deep copy. Object members are
// kept in ascending byte order of their keys, which is also the order of
// every traversal and of the written text.
class JSON : public lang::Object
{
public:
    enum Type : int32_t
    {
        TYPE_NULL = 0,
        TYPE_BOOL = 1,
        TYPE_NUMBER = 2,
        TYPE_STRING = 3,
        TYPE_ARRAY = 4,
        TYPE_OBJECT = 5,
    };

    // Deepest nesting of arrays and objects that parse accepts; keeps the
    // recursive conversion and traversal within the stack on hostile input.
    static constexpr int MAX_PARSE_DEPTH = 512;

    class JSONException : public lang::Exception
    {
    public:
        using lang::Exception::Exception;
    };

    class ParseError : public JSONException
    {
    public:
        ParseError(const lang::Format& message, int32_t line, const std::string& reason, const std::string& input)
            : JSONException(message), m_line(line), m_reason(reason), m_input(input)
        {
        }
        int32_t getLine() const { return m_line; }
        const std::string& getReason() const { return m_reason; }
        const std::string& getInput() const { return m_input; }

    private:
        int32_t m_line;
        std::string m_reason;
        std::string m_input;
    };

    class KeyNotFound : public JSONException
    {
    public:
        explicit KeyNotFound(const std::string& key);
    };

    class BadType : public JSONException
    {
    public:
        BadType(Type expected, Type actual);
    };

    // Receives a traversal; JSONWriter is the writer of text.
    class Visitor
    {
    public:
        virtual void visit(const std::string& key) = 0;
        virtual void visit(const std::string& key, bool value) = 0;
        virtual void visit(const std::string& key, double value, int64_t intValue) = 0;
        virtual void visit(const std::string& key, const std::string& value) = 0;
        virtual void beginObject(const std::string& key) = 0;
        virtual void endObject() = 0;
        virtual void beginArray(const std::string& key) = 0;
        virtual void endArray() = 0;

    protected:
        ~Visitor() = default;
    };

    using ArrayType = std::vector<JSON>;
    using ObjectType = std::map<std::string, JSON>;

    JSON() = default;
    JSON(const JSON& other);
    JSON(JSON&& other) noexcept;
    explicit JSON(const std::string& value);
    explicit JSON(const ArrayType& value);
    explicit JSON(const ObjectType& value);
    // An empty map gives Null, not an empty Object.
    explicit JSON(const std::map<std::string, std::string>& value);
    ~JSON() override;

    JSON& operator=(const JSON& other);
    JSON& operator=(JSON&& other) noexcept;
    JSON& operator=(bool value);
    JSON& operator=(double value);
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    JSON& operator=(T value)
    {
        reset(TYPE_NUMBER);
        m_intValue = static_cast<int64_t>(value);
        m_doubleValue = static_cast<double>(value);
        return *this;
    }
    JSON& operator=(const char* value);
    JSON& operator=(const std::string& value);
    JSON& operator=(const ArrayType& value);
    JSON& operator=(const ObjectType& value);

    Type getType() const { return m_type; }
    bool isNull() const { return m_type == TYPE_NULL; }
    bool isBool() const { return m_type == TYPE_BOOL; }
    bool isNumber() const { return m_type == TYPE_NUMBER; }
    bool isString() const { return m_type == TYPE_STRING; }
    bool isArray() const { return m_type == TYPE_ARRAY; }
    bool isObject() const { return m_type == TYPE_OBJECT; }
    void checkType(Type expected) const;
    static const char* typeName(int32_t type);

    // Member access; a Null becomes an empty Object and a missing key is
    // inserted as Null.
    JSON& operator[](const std::string& key);
    const JSON& getValue(const std::string& key) const;
    JSON& getValue(const std::string& key);

    bool hasKey(const std::string& key) const;
    bool hasBool(const std::string& key) const { return hasMember(key, TYPE_BOOL); }
    bool hasNumber(const std::string& key) const { return hasMember(key, TYPE_NUMBER); }
    bool hasString(const std::string& key) const { return hasMember(key, TYPE_STRING); }
    bool hasArray(const std::string& key) const { return hasMember(key, TYPE_ARRAY); }
    bool hasObject(const std::string& key) const { return hasMember(key, TYPE_OBJECT); }

    bool getBool() const;
    // Low 32 bits of the integer, no saturation.
    int32_t getInt() const;
    int64_t getLong() const;
    uint64_t getULong() const;
    float getFloat() const;
    double getDouble() const;
    const std::string& getString() const;
    std::string& getString();
    const ArrayType& getArray() const;
    ArrayType& getArray();
    const ObjectType& getObject() const;
    ObjectType& getObject();

    bool getBool(const std::string& key) const { return getValue(key).getBool(); }
    int32_t getInt(const std::string& key) const { return getValue(key).getInt(); }
    int64_t getLong(const std::string& key) const { return getValue(key).getLong(); }
    float getFloat(const std::string& key) const { return getValue(key).getFloat(); }
    const std::string& getString(const std::string& key) const { return getValue(key).getString(); }
    std::string& getString(const std::string& key) { return getValue(key).getString(); }
    const ArrayType& getArray(const std::string& key) const { return getValue(key).getArray(); }
    ArrayType& getArray(const std::string& key) { return getValue(key).getArray(); }
    const ObjectType& getObject(const std::string& key) const { return getValue(key).getObject(); }
    ObjectType& getObject(const std::string& key) { return getValue(key).getObject(); }

    // Replaces the value with the one the text denotes; throws ParseError.
    JSON& parse(const std::string& text);
    void write(const std::string& key, Visitor& visitor) const;
    std::string toString(bool pretty = false) const;

private:
    struct ScanNode;
    class Scanner;

    void reset(Type type);
    bool hasMember(const std::string& key, Type type) const;
    void fromScanNode(const ScanNode& node);
    // The string, array or object contents; a moved-from one reads as empty.
    const std::string& stringValue() const;
    std::string& stringValue();
    const ArrayType& arrayValue() const;
    ArrayType& arrayValue();
    const ObjectType& objectValue() const;
    ObjectType& objectValue();
    void releasePayload() noexcept;

    Type m_type = TYPE_NULL;
    // The std::string, ArrayType or ObjectType of a String, Array or Object
    // (by m_type), made on first use. Held apart from the value so that array
    // elements and object members stay small.
    void* m_payload = nullptr;
    double m_doubleValue = 0.0;
    int64_t m_intValue = 0;
};

} // namespace util
