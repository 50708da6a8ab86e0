// The ads API's answers: an "ad" body becomes the flat parameter map (or
// the JSON reader's exception), a tracking body gives a voucher id and
// never throws, and the views' acceptance tests and the inline-MRAID test
// read any map's values without failing.

#include "cloud/ads/AdRequester.h"
#include "cloud/ads/AdsUtils.h"
#include "cloud/ads/RendererView.h"
#include "cloud/ads/RichMediaView.h"
#include "cloud/framework/util/JSON.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string voucher = tmv::ads::readVoucherId(text);
    if (text == "OK" && !voucher.empty())
        std::abort();
    try
    {
        const tmv::ads::AdParams ad = tmv::ads::readAdAnswer(text);
        (void)tmv::ads::RendererView::accepts(ad);
        (void)tmv::ads::RichMediaView::accepts(ad);
        for (const auto& [key, value] : ad)
        {
            (void)tmv::ads::parseInt(value);
            (void)tmv::ads::RichMediaView::includesMraidScript(value);
            (void)tmv::ads::RendererView::contentTypeOf(value);
        }
    }
    catch (const util::JSON::JSONException&)
    {
    }
    return 0;
}
