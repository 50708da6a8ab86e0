/*
 * Follows wrapper addresses from document to document, merging the values of each into one
 * multimap, until a document names no further address. The media file and click address are then
 * picked from the merged values. A failure on the way leaves as an exception, so no partial result
 * is returned.
 */
#include "cloud/ads/VastResolution.h"

#include "cloud/ads/AdsUtils.h"
#include "cloud/ads/ThirdPartyTracking.h"
#include "cloud/core/requests/CloudServiceException.h"

namespace tmv::ads
{

namespace
{

std::string fetchWrapped(const std::string& url)
{
    // getOutsideAddress does not look at the kind of address, so it is checked here.
    if (!isWebAddress(url))
        throw tmv::CloudServiceException("VASTAdTagURI is not a web address");
    return getOutsideAddress(url);
}

bool hasValue(const VastElements& elements, const std::string& key, const std::string& value)
{
    const auto [first, last] = elements.equal_range(key);
    for (auto it = first; it != last; ++it)
        if (it->second == value)
            return true;
    return false;
}

} // namespace

VastResolution resolveVast(const std::string& document)
{
    VastResolution resolution;
    resolution.elements = parseVast(document);
    std::string next = firstOf(resolution.elements, "VASTAdTagURI");
    int wrappers = 0;
    // With a limit of 5, five wrapper addresses are fetched and a sixth throws before its fetch.
    while (!next.empty())
    {
        // A server that keeps answering with new wrappers would keep the
        // worker busy for ever.
        if (++wrappers > MAX_VAST_WRAPPERS)
            throw tmv::CloudServiceException("Too many VAST wrappers");
        const VastElements fetched = parseVast(fetchWrapped(next));
        next = firstOf(fetched, "VASTAdTagURI");
        // Must come before the merge: fetched contains next itself, so after the insert each new
        // address would look like a duplicate.
        if (!next.empty() && hasValue(resolution.elements, "VASTAdTagURI", next))
            throw tmv::CloudServiceException("Duplicate URIs found - possible loop detected");
        // Equal keys go in behind those already present, which keeps the wrappers' values first.
        resolution.elements.insert(fetched.begin(), fetched.end());
    }
    resolution.mediaFile = firstOf(resolution.elements, "MediaFile");
    if (resolution.mediaFile.empty())
        throw tmv::CloudServiceException("No MediaFile provided");
    // The video is downloaded or played from this address; never a local file.
    if (!isWebAddress(resolution.mediaFile))
        throw tmv::CloudServiceException("MediaFile is not a web address");
    resolution.clickThrough = firstOf(resolution.elements, "ClickThrough");
    return resolution;
}

} // namespace tmv::ads
