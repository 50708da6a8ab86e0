/*
 * Reads hashes, values, encodings and per-account states out of the storage service's JSON
 * answers. Each public reader parses the body into a document of its own, narrows it with
 * onlyElement and copies the wanted fields out, all inside guarded. Nothing is shared between
 * calls, so the readers can be used in any order.
 */
#include "cloud/storage/StorageJsonParser.h"

#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/framework/util/JSON.h"

namespace tmv
{

namespace
{

const char INVALID[] = "StorageJsonParser: Invalid JSON response.";

// Runs a reader, turning the JSON reader's failures into code -2.
template <class Read>
auto guarded(Read read) -> decltype(read())
{
    try
    {
        return read();
    }
    catch (const util::JSON::JSONException& e)
    {
        throw CloudServiceException(e.what(), -2);
    }
}

// The result points into the caller's document, which must outlive it. That is why most readers
// keep a named root; toHash can use a temporary because the string is copied out within the same
// expression.
const util::JSON& onlyElement(const util::JSON& array)
{
    const util::JSON::ArrayType& elements = array.getArray();
    if (elements.size() != 1)
        throw CloudServiceException(INVALID, -2);
    return elements.front();
}

util::JSON parse(const std::string& body)
{
    util::JSON root;
    root.parse(body);
    return root;
}

// decodeValue takes an empty name, like every name but "SDKv1", for a compressed value.
std::string encodingOf(const util::JSON& state)
{
    return state.hasString("encoding") ? state.getString("encoding") : std::string();
}

} // namespace

std::string StorageJsonParser::toHash(const std::string& body)
{
    return guarded([&] { return onlyElement(parse(body)).getString("hash"); });
}

std::pair<std::string, std::string> StorageJsonParser::toHashAndValue(const std::string& body)
{
    return guarded(
        [&]
        {
            const util::JSON root = parse(body);
            const util::JSON& state = onlyElement(root);
            std::string hash = state.getString("hash");
            return std::make_pair(hash, state.getString("value"));
        });
}

std::string StorageJsonParser::toEncoding(const std::string& body)
{
    return guarded(
        [&]
        {
            const util::JSON root = parse(body);
            return encodingOf(onlyElement(root));
        });
}

std::map<std::string, StorageJsonParser::StorageValueUploadMode>
StorageJsonParser::toAccountStates(const std::string& body)
{
    return guarded(
        [&]
        {
            const util::JSON root = parse(body);
            std::map<std::string, StorageValueUploadMode> states;
            for (const util::JSON& element : root.getArray("result"))
            {
                // An account with "states": [] makes the whole call throw, even when earlier
                // accounts were read.
                const util::JSON& state = onlyElement(element.getValue("states"));
                StorageValueUploadMode entry;
                entry.encoding = encodingOf(state);
                entry.value = state.getString("value");
                states.emplace(element.getString("accountId"), entry);
            }
            return states;
        });
}

} // namespace tmv
