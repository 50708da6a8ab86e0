#pragma once

// The login screens' texts and language: a string table per language
// folder ("halverydata/<language>.lproj/Localizable.strings" among the
// bundle's resources, lines of the form "key" = "text";), English defaults
// for every missing folder or key, and the language code the account
// requests send as "locale".

#include <string>
#include <vector>

namespace tmv::loginui
{

// Selects the language: "" or "auto" take the device's first preferred
// language; "pt_BR", "zh_CN" and "zh_TW" name the folders "pt", "zh-Hans"
// and "zh-Hant"; a code with a region ("de_DE") without a folder of its own
// takes its language's ("de"). True when a string table was found for it.
bool selectLocalizationLanguage(const std::string& code);
// The selected (else the device's) language as a service code.
std::string localizationLanguageCode();
// The selected table's text for the key, else the default. The first call
// selects the device language when nothing is selected yet.
std::string localizedText(const std::string& key, const std::string& defaultText);
// The twelve localised month abbreviations, January first.
std::vector<std::string> monthArray();

} // namespace tmv::loginui
