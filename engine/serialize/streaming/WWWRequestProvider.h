#pragma once

// What a web transfer sends and who handles its events, chosen at run time
// by name. The request provider turns a method, URL and headers into the
// request the transfer performs; a host or test registers its own provider
// under a name and selects it with the provider setting. The delegate
// setting names the kind of connection handler; both known kinds check
// server certificates (a CA-file setting, SetWebRequestCAFile, is how a
// local server with its own certificate is trusted).

#include <string>

#include "engine/serialize/streaming/WWW.h"

namespace Orvex
{
inline constexpr const char* kWWWConnectionDelegateClass = "OrvexWWWConnectionDelegate";
inline constexpr const char* kWWWSelfSignedCertDelegateClass = "OrvexWWWConnectionSelfSignedCertDelegate";
inline constexpr const char* kWWWRequestDefaultProviderClass = "OrvexWWWRequestDefaultProvider";

// The request a transfer performs: the method ("GET", "POST" or another
// token), the URL without user information and every header to send.
struct WWWPlatformRequest
{
    std::string method;
    std::string url;
    WWWHeaders headers;
};

using WWWRequestProvider = WWWPlatformRequest (*)(const std::string& method, const std::string& url,
                                                  const WWWHeaders& headers);

// The default provider: the method, the URL and all headers as given.
WWWPlatformRequest AllocDefaultWWWRequest(const std::string& method, const std::string& url,
                                          const WWWHeaders& headers);

// Makes a provider known under a name (replacing one of the same name).
void RegisterWWWRequestProvider(const std::string& className, WWWRequestProvider provider);
// The settings; by default the two default names. The provider is looked
// up at the first request after the setting is made and kept; the delegate
// at every request. A name of no known kind stops the application with an
// assertion failure.
void SetWWWRequestProviderClassName(const std::string& className);
void SetWWWConnectionDelegateClassName(const std::string& className);
std::string GetWWWRequestProviderClassName();
std::string GetWWWConnectionDelegateClassName();

// What a transfer asks for at its start (main thread): the checked delegate
// kind, then the provider's request.
void CheckWWWConnectionDelegateClass();
WWWPlatformRequest NewWWWRequest(const std::string& method, const std::string& url, const WWWHeaders& headers);

} // namespace Orvex
