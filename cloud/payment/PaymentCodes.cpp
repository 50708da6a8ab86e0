// Voucher codes ("codes" 1.0) and rewards and gifts ("reward" 1.0): a state
// check with an immediate result, the exchange on a detached worker, and
// exactly one callback posted to the main thread (a gift with an empty
// callback reports nothing).

#include "cloud/core/requests/Body.h"
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/core/requests/HalveryRequest.h"
#include "cloud/core/requests/NetworkAccessProxy.h"
#include "cloud/payment/internal/PaymentImpl.h"

namespace tmv::payment
{

namespace
{

const char UNREADABLE[] = "Can't parse JSON response from server";

util::JSON parseBody(const std::string& body)
{
    util::JSON json;
    json.parse(body);
    return json;
}

std::string send(Identity& identity, const HalveryRequest& request, bool post)
{
    NetworkAccessProxy& proxy = CloudNetworkAccessProxy::getInstance();
    const net::HttpResponse response = post
                                           ? executeAuthorizedSend(proxy, identity, request, Identity::RequireOwnToken)
                                           : executeAuthorizedGet(proxy, identity, request, Identity::RequireOwnToken);
    return response.body;
}

template <class F, class... A>
void postCall(const F& callback, A... arguments)
{
    if (callback)
        lang::event::post(lang::event::EXECUTE,
                          std::function<void()>([callback, arguments...] { callback(arguments...); }));
}

bool hasWalletRights(const PaymentImpl& impl)
{
    return impl.identity && (impl.capabilities & Payment::HAS_WALLET);
}

// The checks of the two verifications, in their order; 0 when all pass.
int verifyChecks(const PaymentImpl& impl, bool callbacksSet)
{
    if (!impl.provider || !impl.initialized)
        return Payment::NotInitialized;
    if (!hasWalletRights(impl))
        return Payment::NoWallet;
    return callbacksSet ? Payment::Success : Payment::EmptyCallback;
}

} // namespace

int parseCodeResult(const std::string& body)
{
    static const std::pair<const char*, int> results[] = {
        {"OK", Payment::Success},
        {"CODE_NOT_FOUND", Payment::CodeNotFound},
        {"CODE_EXPIRED", Payment::CodeExpired},
        {"MAX_REDEEMS_EXCEEDED", Payment::MaxRedeemsExceeded},
        {"MAX_ACCOUNTS_EXCEEDED", Payment::MaxAccountsExceeded},
        {"CODE_NOT_YET_VALID", Payment::CodeNotYetValid},
        {"RATE_LIMIT_EXCEEDED", Payment::RateLimitExceeded},
        {"PRODUCT_NOT_FOUND", Payment::CodeProductNotFound},
    };
    const util::JSON json = parseBody(body);
    if (!json.hasString("result"))
        return Payment::CodeRequestFailed;
    for (const auto& [text, value] : results)
    {
        if (json.getString("result") == text)
            return value;
    }
    return Payment::CodeRequestFailed;
}

std::string parseVoucherId(const std::string& body)
{
    const util::JSON json = parseBody(body);
    if (!json.hasObject("voucher"))
        return "";
    const util::JSON& voucher = json.getValue("voucher");
    return voucher.hasKey("id") ? voucher.getString("id") : std::string();
}

int parseRewardResult(const std::string& result)
{
    if (result == "RULE_NOT_FOUND")
        return Payment::RuleNotFound;
    if (result == "PRODUCT_NOT_FOUND")
        return Payment::RewardProductNotFound;
    if (result == "LIMIT_EXCEEDED")
        return Payment::RewardLimitExceeded;
    return Payment::RewardRequestFailed;
}

int PaymentImpl::verifyRewardCode(const std::string& code, const Payment::TextCallback& onSuccess,
                                  const Payment::ErrorCallback& onFailure)
{
    if (const int refused = verifyChecks(*this, onSuccess && onFailure))
        return refused;
    Identity* user = identity;
    const bool started = startWorker(
        [user, code, onSuccess, onFailure]
        {
            try
            {
                HalveryRequest request("codes", "1.0", "verify");
                request.addParameter({"code", code});
                const std::string body = send(*user, request, false);
                const int value = parseCodeResult(body);
                if (value != Payment::Success)
                {
                    postCall(onFailure, value, std::string("Can't verify reward code"));
                    return;
                }
                const util::JSON json = parseBody(body);
                if (!json.hasString("productId"))
                    throw util::JSON::KeyNotFound("productId");
                postCall(onSuccess, json.getString("productId"));
            }
            catch (const std::exception&)
            {
                postCall(onFailure, static_cast<int>(Payment::CodeRequestFailed), std::string(UNREADABLE));
            }
        });
    return started ? Payment::Success : Payment::WorkerFailed;
}

int PaymentImpl::redeem(const std::string& code,
                        const std::function<void(const std::string&, const std::string&)>& onSuccess,
                        const Payment::ErrorCallback& onFailure)
{
    if (!hasWalletRights(*this))
        return Payment::NoWallet;
    if (!wallet || !initialized)
        return Payment::NotInitialized;
    if (!onSuccess || !onFailure)
        return Payment::EmptyCallback;
    Identity* user = identity;
    const bool started = startWorker(
        [user, code, onSuccess, onFailure]
        {
            try
            {
                HalveryRequest request("codes", "1.0", "redeem");
                request.setBody(FormDataBody({{"code", code}}));
                const std::string body = send(*user, request, true);
                const int value = parseCodeResult(body);
                const std::string voucherId = parseVoucherId(body);
                if (value != Payment::Success)
                    postCall(onFailure, value, code);
                else
                    postCall(onSuccess, code, voucherId);
            }
            catch (const std::exception&)
            {
                postCall(onFailure, static_cast<int>(Payment::CodeRequestFailed), code);
            }
        });
    return started ? Payment::Success : Payment::WorkerFailed;
}

namespace
{

// The reward answer's body with a string "result"; throws otherwise.
util::JSON readRewardAnswer(const std::string& body, std::string& message)
{
    message = UNREADABLE;
    util::JSON json = parseBody(body);
    if (!json.hasString("result"))
        throw util::JSON::KeyNotFound("result");
    return json;
}

} // namespace

int PaymentImpl::verifyRewardRule(const std::string& rewardId,
                                  const std::function<void(const std::string&, int)>& onSuccess,
                                  const Payment::ErrorCallback& onFailure)
{
    if (const int refused = verifyChecks(*this, onSuccess && onFailure))
        return refused;
    Identity* user = identity;
    const bool started = startWorker(
        [user, rewardId, onSuccess, onFailure]
        {
            std::string message;
            try
            {
                HalveryRequest request("reward", "1.0", "verify");
                request.addParameter({"id", rewardId});
                std::string body;
                try
                {
                    body = send(*user, request, false);
                }
                catch (const CloudServiceException& e)
                {
                    postCall(onFailure, static_cast<int>(Payment::RewardRequestFailed), std::string(e.what()));
                    return;
                }
                const util::JSON json = readRewardAnswer(body, message);
                const std::string& result = json.getString("result");
                const std::string id = json.hasString("id") ? json.getString("id") : std::string();
                const int nextAvailable =
                    json.hasNumber("nextAvailable") ? static_cast<int32_t>(json.getValue("nextAvailable").getLong())
                                                    : -1;
                if (result == "OK" || (result == "LIMIT_EXCEEDED" && nextAvailable >= 0))
                {
                    postCall(onSuccess, id, nextAvailable);
                    return;
                }
                const int value = result == "RULE_NOT_FOUND"   ? Payment::RuleNotFound
                                  : result == "LIMIT_EXCEEDED" ? Payment::RewardLimitExceeded
                                                               : Payment::WorkerFailed;
                postCall(onFailure, value, std::string("Can't verify reward Id"));
            }
            catch (const std::exception& e)
            {
                postCall(onFailure, static_cast<int>(Payment::RewardRequestFailed),
                         message.empty() ? std::string(e.what()) : message);
            }
        });
    return started ? Payment::Success : Payment::WorkerFailed;
}

int PaymentImpl::sendToAnotherAccount(const std::string& rewardId, const std::string& targetAccountId,
                                      const Payment::TextCallback& onSuccess, const Payment::ErrorCallback& onFailure)
{
    if (!hasWalletRights(*this))
        return Payment::NoWallet;
    if (!provider || !initialized)
        return Payment::NotInitialized;
    Identity* user = identity;
    const bool started = startWorker(
        [user, rewardId, targetAccountId, onSuccess, onFailure]
        {
            std::string message;
            try
            {
                util::JSON gift;
                gift["id"] = rewardId;
                gift["targetAccountId"] = targetAccountId;
                HalveryRequest request("reward", "1.0", "deliverGift");
                request.setBody(JsonBody(gift));
                std::string body;
                try
                {
                    body = send(*user, request, true);
                }
                catch (const CloudServiceException& e)
                {
                    postCall(onFailure, static_cast<int>(Payment::RewardRequestFailed), std::string(e.what()));
                    return;
                }
                const util::JSON json = readRewardAnswer(body, message);
                const std::string voucherId = parseVoucherId(body);
                const std::string& result = json.getString("result");
                if (result != "OK")
                    postCall(onFailure, parseRewardResult(result), result);
                else
                    postCall(onSuccess, voucherId);
            }
            catch (const std::exception& e)
            {
                postCall(onFailure, static_cast<int>(Payment::RewardRequestFailed),
                         message.empty() ? std::string(e.what()) : message);
            }
        });
    return started ? Payment::Success : Payment::WorkerFailed;
}

} // namespace tmv::payment
