/*
 * Creates a request from script-style arguments, with headers as a flat list of names and values,
 * and later gives up the script's reference, cancelling first if asked.
 */
#include "engine/serialize/streaming/WWW.h"

namespace Orvex
{
WWW* CreateScriptWWW(const std::string& url, const uint8_t* body, int bodyLength,
                     const std::vector<std::string>& headerPairs)
{
    WWWUpload upload;
    if (body != nullptr && bodyLength > 0)
        upload.body.assign(body, body + bodyLength);
    // The bound drops a trailing name without a value: five strings give two headers.
    for (size_t i = 0; i + 1 < headerPairs.size(); i += 2)
        upload.headers[headerPairs[i]] = headerPairs[i + 1];
    return WWW::Create(url, std::move(upload), false, 0, 0);
}

void DestroyScriptWWW(WWW* request, bool cancel)
{
    if (request == nullptr)
        return;
    if (cancel)
        request->Cancel();
    request->Release();
}

} // namespace Orvex
