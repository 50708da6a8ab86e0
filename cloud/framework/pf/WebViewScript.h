#pragma once

// The script texts of the web view's bridge: the functions injected into
// every page, the namespace object with its functions, and the wrappers of
// asynchronous calls and visibility notices.

#include <string>
#include <vector>

namespace pf
{

extern const char* const WEBVIEW_NAMESPACE; // "Norvash.Platform.WebView"
extern const char* const JS_CALL_SCHEME;    // "js-call:"
extern const char* const WV_CALL_SCHEME;    // "wv-call:"

// callNativeFunction(message) and callWebViewFunction(name).
std::string nativeMessageFunction();
std::string webViewCallFunction();

// The namespace object N with its version and one function per name, each
// calling callWebViewFunction('N.name'); one line per statement.
std::string WebViewScriptInterface(const std::string& ns, const std::vector<std::string>& functions, int version);

// The script wrapped to run once the current page script has returned.
std::string asyncScript(const std::string& script);
// Calls the page's onVisibilityChanged(visible) when it defines one.
std::string visibilityNotice(bool visible);

// "%XX" escapes resolved to their bytes; malformed escapes stay as they are.
std::string percentDecode(const std::string& text);

} // namespace pf
