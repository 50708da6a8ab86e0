/*
 * Reads an ad network's settings from its JSON text and logs configurations that fail.
 */
#include "cloud/ads/internal/NetworkAdapter.h"

#include "cloud/framework/util/JSON.h"

#include <exception>

namespace tmv::ads::internal
{

Values readConfig(const char* tag, const std::string& config, const std::vector<std::string>& keys)
{
    // Declared outside the try so that values read before an exception survive. A key the JSON
    // lacks gets no entry, so callers test with count().
    Values values;
    try
    {
        util::JSON json;
        json.parse(config);
        for (const std::string& key : keys)
            if (json.hasKey(key))
                values[key] = json.getString(key);
    }
    catch (const std::exception& e)
    {
        LANG_LOG(tag, lang::log::ERROR, "Failed to read config: %s", e.what());
    }
    return values;
}

void incomplete(const char* tag, const std::string& config)
{
    LANG_LOG(tag, lang::log::ERROR, "Incomplete config %s", config.c_str());
}

} // namespace tmv::ads::internal
