/*
 * Implements a tagged attribute value with strict getters, and the two conversions between
 * attribute maps and JSON. Getters throw on a wrong kind, while the conversions look at the type
 * first and so skip what they cannot carry. The trip is not symmetric: an Integer is written as a
 * number, but each number is read back as a Double.
 */
#include "cloud/matchmaking/Variant.h"

#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/framework/lang/Log.h"

namespace tmv::matchmaking
{

namespace
{
const char SOURCE[] = "cloud/matchmaking/OfflineMatchmaker";
const char IMPL_TAG[] = "HalveryOfflineMatchmaker_Impl";
} // namespace

// A named factory, since Variant(3) would not compile: an int converts equally well to bool and to
// double.
Variant Variant::fromInteger(int64_t value)
{
    Variant variant;
    variant.m_type = Integer;
    variant.m_value.integer = value;
    return variant;
}

// Has to run before a getter touches the union, where only the member written last may be read.
// Nothing is converted: fromInteger(3).getDouble() throws.
void Variant::require(Type type) const
{
    if (m_type != type)
        throw CloudServiceException("Invalid type for Variant", -1);
}

// The reference points into this Variant and is valid only while it lives unchanged.
const std::string& Variant::getString() const
{
    require(String);
    return m_text;
}

bool Variant::getBool() const
{
    require(Bool);
    return m_value.boolean;
}

int64_t Variant::getInteger() const
{
    require(Integer);
    return m_value.integer;
}

double Variant::getDouble() const
{
    require(Double);
    return m_value.real;
}

util::JSON variantMapToJson(const AttributeMap& attributes)
{
    util::JSON json;
    for (const auto& [key, value] : attributes)
    {
        switch (value.getType())
        {
        case Variant::String: json[key] = value.getString(); break;
        case Variant::Bool: json[key] = value.getBool(); break;
        case Variant::Integer: json[key] = value.getInteger(); break;
        case Variant::Double: json[key] = value.getDouble(); break;
        // The key is not indexed here, so a map holding only None values leaves json null instead
        // of an object.
        default:
            lang::log::log(IMPL_TAG, SOURCE, "variantMapToJson", __LINE__, lang::log::INFO,
                           "JSON parse error: unsupported property value type for %s", key.c_str());
            break;
        }
    }
    return json;
}

AttributeMap jsonToMapOfVariant(const char* text)
{
    // Declared outside the try so that members stored before an exception are still returned.
    AttributeMap attributes;
    try
    {
        util::JSON json;
        json.parse(text ? text : "");
        for (const auto& [key, value] : json.getObject())
        {
            switch (value.getType())
            {
            case util::JSON::TYPE_BOOL: attributes[key] = Variant(value.getBool()); break;
            // A 3 arrives as Double 3.0, and getInteger on it throws. Integers beyond 2^53, such
            // as 9007199254740993, may lose their last digits.
            case util::JSON::TYPE_NUMBER: attributes[key] = Variant(value.getDouble()); break;
            case util::JSON::TYPE_STRING: attributes[key] = Variant(value.getString()); break;
            case util::JSON::TYPE_NULL:
                lang::log::log(IMPL_TAG, SOURCE, "jsonToMapOfVariant", __LINE__, lang::log::INFO,
                               "JSON parse error: Ignoring Null value for %s.", key.c_str());
                break;
            default:
                lang::log::log(IMPL_TAG, SOURCE, "jsonToMapOfVariant", __LINE__, lang::log::INFO,
                               "JSON parse error: property value not supported for %s. Ignoring the property",
                               key.c_str());
                break;
            }
        }
    }
    catch (const util::JSON::JSONException& e)
    {
        lang::log::log("HalveryManager", SOURCE, "jsonToMapOfVariant", __LINE__, lang::log::ERROR,
                       "JSON object parsing failed: '%s'", e.what());
    }
    return attributes;
}

} // namespace tmv::matchmaking
