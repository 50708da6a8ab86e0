#include "cloud/framework/pf/WebViewScript.h"

#include "cloud/framework/lang/Format.h"
#include "cloud/framework/lang/String.h"

namespace pf
{

const char* const WEBVIEW_NAMESPACE = "Norvash.Platform.WebView";
const char* const JS_CALL_SCHEME = "js-call:";
const char* const WV_CALL_SCHEME = "wv-call:";

std::string nativeMessageFunction()
{
    return "function callNativeFunction(message) {  var iframe = document.createElement('IFRAME');  "
           "iframe.setAttribute('src', 'js-call:' + message);  document.documentElement.appendChild(iframe);  "
           "iframe.parentNode.removeChild(iframe);  iframe = null;};";
}

std::string webViewCallFunction()
{
    return "function callWebViewFunction(functionName) {  var iframe = document.createElement('IFRAME');  "
           "iframe.setAttribute('src', 'wv-call:' + functionName);  document.documentElement.appendChild(iframe);  "
           "iframe.parentNode.removeChild(iframe);  iframe = null;};";
}

std::string WebViewScriptInterface(const std::string& ns, const std::vector<std::string>& functions, int version)
{
    std::string text;
    std::string prefix;
    for (const std::string& part : lang::split(ns, "."))
    {
        prefix = prefix.empty() ? part : prefix + "." + part;
        text += lang::Format("if (typeof({0}) == 'undefined') ", prefix).toString();
        text += "{ " + prefix + " = {}; };\n";
    }
    text += lang::Format("{0}.version = {1};", ns, version).toString() + "\n";
    for (const std::string& function : functions)
    {
        text += lang::Format("{0}.{1} = function()", ns, function).toString();
        text += " { " + lang::Format("callWebViewFunction('{0}.{1}');", ns, function).toString() + "};\n";
    }
    return text;
}

std::string asyncScript(const std::string& script)
{
    return "function webViewAsyncExecute() {" + script + "}; setTimeout(webViewAsyncExecute, 0);";
}

std::string visibilityNotice(bool visible)
{
    return std::string("if (typeof Norvash.Platform.WebView.onVisibilityChanged === 'function') "
                       "{Norvash.Platform.WebView.onVisibilityChanged(") +
           (visible ? "true" : "false") + ");}";
}

std::string percentDecode(const std::string& text)
{
    auto hex = [](char c) -> int
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '%' && i + 2 < text.size())
        {
            const int high = hex(text[i + 1]), low = hex(text[i + 2]);
            if (high >= 0 && low >= 0)
            {
                result += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        result += text[i];
    }
    return result;
}

} // namespace pf
