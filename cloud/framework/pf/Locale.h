#pragma once

// The user's preferred languages as the locale codes the cloud services
// send ("en_GB", "zh_CN", "pt_BR" ...), most preferred first.

#include "cloud/framework/lang/Object.h"

#include <string>
#include <vector>

namespace pf
{

class Locale : public lang::Object
{
public:
    class LocaleImpl : public lang::Object
    {
    };

    Locale();

    std::vector<std::string> getPreferedLanguages();

    // The locale code of one preferred-language entry ("en-GB" -> "en_GB").
    static std::string toLocaleCode(const std::string& language);

private:
    lang::Ptr<LocaleImpl> m_impl;
};

} // namespace pf
