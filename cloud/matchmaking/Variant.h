#pragma once

// A matchmaking attribute: a text, a boolean, a 64-bit integer or a double,
// and the attribute map with its JSON conversions.

#include "cloud/framework/util/JSON.h"

#include <cstdint>
#include <map>
#include <string>

namespace tmv::matchmaking
{

class Variant
{
public:
    enum Type : int32_t
    {
        None = 0,
        String = 1,
        Bool = 2,
        Integer = 3,
        Double = 4,
    };

    Variant() = default;
    explicit Variant(const std::string& text) : m_type(String), m_text(text) {}
    // A literal is a text, not a pointer turned into a boolean.
    explicit Variant(const char* text) : Variant(std::string(text ? text : "")) {}
    explicit Variant(bool value) : m_type(Bool) { m_value.boolean = value; }
    explicit Variant(double value) : m_type(Double) { m_value.real = value; }
    // Nothing here makes integers from outside data; the kind exists for
    // attributes built by the application.
    static Variant fromInteger(int64_t value);

    Type getType() const { return static_cast<Type>(m_type); }
    // Each throws CloudServiceException("Invalid type for Variant", -1) for
    // another kind.
    const std::string& getString() const;
    bool getBool() const;
    int64_t getInteger() const;
    double getDouble() const;

private:
    void require(Type type) const;

    int32_t m_type = None;
    std::string m_text;
    union
    {
        bool boolean;
        int64_t integer;
        double real;
    } m_value{};
};

using AttributeMap = std::map<std::string, Variant>;

// Null for an empty map or one whose every value is None (each skipped value
// logged); otherwise an object. Never throws.
util::JSON variantMapToJson(const AttributeMap& attributes);
// Members of a JSON object: booleans, numbers (always Double) and texts;
// null, arrays and objects are skipped and logged. Text that is not a JSON
// object gives what was read so far, with one logged error. Never throws.
AttributeMap jsonToMapOfVariant(const char* text);

} // namespace tmv::matchmaking
