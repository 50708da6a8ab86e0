/*
 * Turns JSON answers into optional text and reports failures through the request handler, so the
 * services need neither exceptions nor type checks of their own.
 */
#include "cloud/socialnetwork/ServiceJson.h"

namespace social
{

bool parseJsonAnswer(const std::string& text, util::JSON& json)
{
    try
    {
        json.parse(text);
        return true;
    }
    catch (const std::exception&)
    {
        // Clears whatever a failed parse may have left, so the caller holds a fresh value.
        json = util::JSON();
        return false;
    }
}

std::string jsonText(const util::JSON& value)
{
    if (value.isString())
        return value.getString();
    if (value.isNumber())
        return std::to_string(value.getLong());
    return value.toString();
}

OptionalText jsonMember(const util::JSON& object, const char* key)
{
    // The object test comes first because the key lookups rely on it; a null member counts as
    // missing, so it does not turn up as the text "null".
    if (!object.isObject() || !object.hasKey(key) || object.getValue(key).isNull())
        return std::nullopt;
    return jsonText(object.getValue(key));
}

void answerError(const RequestHandler& handler, const std::string& serviceName, int32_t code)
{
    if (!handler)
        return;
    SocialServiceResponse response;
    response.serviceName = serviceName;
    response.error = makeError(serviceName, code);
    handler(response);
}

} // namespace social
