#pragma once

#include "cloud/framework/lang/Object.h"

namespace lang
{

// Converts between code points and bytes of one encoding.
class Converter : public Object
{
public:
    // Reads one code point: 1 on success (`consumed` bytes long), else 0.
    // A well-formed sequence for a value beyond U+10FFFF reads as U+FFFD.
    virtual int decode(const unsigned char* begin, const unsigned char* end, int& consumed,
                       unsigned& codePoint) const = 0;
    // Writes one code point: 1 on success (`written` bytes long); 0 with
    // `written` 0 when it cannot be encoded (beyond U+10FFFF among them) or
    // does not fit.
    virtual int encode(unsigned char* begin, unsigned char* end, int& written, unsigned codePoint) const = 0;
};

class UTFConverter : public Converter
{
public:
    enum Encoding
    {
        ASCII = 1,
        UTF8 = 2,
        UTF16 = 3, // little endian, the machine order
        UTF16BE = 4,
        UTF16LE = 5,
        UTF32 = 6, // little endian, the machine order
        UTF32BE = 7,
        UTF32LE = 8,
    };

    // Any other value makes both operations fail.
    explicit UTFConverter(int encoding);

    int decode(const unsigned char* begin, const unsigned char* end, int& consumed, unsigned& codePoint) const override;
    int encode(unsigned char* begin, unsigned char* end, int& written, unsigned codePoint) const override;

    int encoding() const { return m_encoding; }

private:
    int m_encoding;
};

} // namespace lang
