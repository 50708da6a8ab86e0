/*
 * Writes a price as text for a store locale: the locale picks a row of a fixed table, and that row
 * sets the decimals, the decimal mark, the symbol and its side of the number.
 */
#include "platform/store/StoreSimulator.h"

#include <cmath>
#include <cstdio>

namespace platform
{

namespace
{

struct CurrencyStyle
{
    const char* locale;
    const char* symbol;
    bool symbolFirst;
    char decimalMark;
    int decimals;
};

// The locales the catalogues use; others print the plain number.
constexpr CurrencyStyle kStyles[] = {
    {"en_US", "$", true, '.', 2},
    {"en_CA", "$", true, '.', 2},
    {"en_AU", "$", true, '.', 2},
    {"en_GB", "\xc2\xa3", true, '.', 2},
    {"ja_JP", "\xc2\xa5", true, '.', 0},
    {"zh_CN", "\xc2\xa5", true, '.', 2},
    {"de_DE", "\xe2\x82\xac", false, ',', 2},
    {"fr_FR", "\xe2\x82\xac", false, ',', 2},
    {"es_ES", "\xe2\x82\xac", false, ',', 2},
    {"it_IT", "\xe2\x82\xac", false, ',', 2},
    {"fi_FI", "\xe2\x82\xac", false, ',', 2},
    {"pt_BR", "R$", true, ',', 2},
};

std::string Number(double price, int decimals, char mark)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, price);
    std::string result = text;
    for (char& c : result)
    {
        if (c == '.')
            c = mark;
    }
    return result;
}

} // namespace

std::string FormatStorePrice(double price, const std::string& locale)
{
    // NaN and infinity give an empty string.
    if (!std::isfinite(price))
        return {};
    for (const CurrencyStyle& style : kStyles)
    {
        if (locale != style.locale)
            continue;
        const std::string number = Number(price, style.decimals, style.decimalMark);
        // A leading symbol touches the number, a trailing one follows a space.
        return style.symbolFirst ? style.symbol + number : number + " " + style.symbol;
    }
    return Number(price, 2, '.');
}

} // namespace platform
