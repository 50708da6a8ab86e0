#include "cloud/core/session/Herdlink.h"

#include "cloud/core/identity/Identity.h"
#include "cloud/core/requests/Body.h"
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/core/requests/HalveryRequest.h"
#include "cloud/core/requests/NetworkAccessProxy.h"
#include "cloud/framework/lang/Clock.h"
#include "cloud/framework/lang/Event.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/framework/lang/Thread.h"
#include "cloud/framework/pf/DeviceID.h"
#include "cloud/framework/util/BaseN.h"

#include <array>
#include <mutex>

namespace tmv
{

namespace
{

std::array<uint32_t, 256> makeCrcTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n)
    {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

} // namespace

uint32_t crc32(const std::string& text)
{
    static const std::array<uint32_t, 256> table = makeCrcTable();
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char byte : text)
        c = table[(c ^ byte) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string makeDeviceShortName(const std::string& text)
{
    const uint32_t c = crc32(text);
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<char>((c >> shift) & 0xFF));
    return util::Base64::encode(bytes).substr(0, 6);
}

std::string Herdlink::getDeviceShortName()
{
    static std::once_flag once;
    static std::string deviceId;
    std::call_once(once,
                   []
                   {
                       lang::Ptr<pf::DeviceID> device = new pf::DeviceID;
                       deviceId = device->getDeviceID();
                   });
    return makeDeviceShortName(deviceId);
}

bool registerTestDevice(Identity& identity, const std::string& name)
{
    try
    {
        HalveryRequest request("session", "1", "apps/" + identity.getClientId() + "/test_devices");
        util::JSON body;
        body["name"] = name;
        request.setBody(JsonBody(body));
        executeAuthorizedSend(CloudNetworkAccessProxy::getInstance(), identity, request, Identity::RequireOwnToken, 0);
        return true;
    }
    catch (const CloudServiceException& e)
    {
        lang::log::log("HerdLink", "cloud/core/Herdlink", "register_device", __LINE__, lang::log::WARNING,
                       "Register %s device failed - %s", name.c_str(), e.what());
        return false;
    }
}

void Herdlink::registerDevice(const std::string& name, const std::function<void(bool)>& callback) const
{
    Identity* identity = m_identity;
    lang::Ptr<lang::Thread> worker =
        new lang::Thread(lang::Functor(lang::heldFromNow(
                             [identity, name, callback]
                             {
                                 const bool result = registerTestDevice(*identity, name);
                                 lang::event::post(lang::event::EXECUTE,
                                                   std::function<void()>([callback, result] { callback(result); }));
                             })),
                         false);
}

} // namespace tmv
