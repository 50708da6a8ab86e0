#pragma once

// Small helpers the network services share: reading the networks' JSON
// answers and answering a request with one of the service's own errors.

#include "cloud/framework/util/JSON.h"
#include "cloud/socialnetwork/BaseSocialService.h"

#include <string>

namespace social
{

// False when the text is not JSON.
bool parseJsonAnswer(const std::string& text, util::JSON& json);
// A string as it is, an integer in decimal, anything else as JSON text.
std::string jsonText(const util::JSON& value);
// The member as text; none when the value is no object or the member is missing or null.
OptionalText jsonMember(const util::JSON& object, const char* key);
// Hands the handler (when there is one) a response that names the service
// and carries its error with that code.
void answerError(const RequestHandler& handler, const std::string& serviceName, int32_t code);

} // namespace social
