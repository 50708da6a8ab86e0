/*
 * Checks the placeholder formatter and the exceptions built on it. A Format keeps its template and
 * arguments and renders them on request, either into a string or into a caller's buffer. Malformed
 * templates throw a FormatException that carries a Format of its own, with the faulty template and
 * the position as arguments. Exceptions render their text while they are constructed.
 */
#include "cloud/framework/lang/Format.h"
#include "cloud/framework/io/IOException.h"
#include "cloud/framework/lang/Exception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using lang::Format;

namespace
{

struct RenderCase
{
    Format format;
    const char* expected;
};

TEST(Format, RendersPlaceholdersEscapesAndNumbers)
{
    // Some rules behind the rows: an index is a single digit, so {12} means argument 1. Zeros
    // before the point give the least total width, point and decimals included: 00000.0 turns 2.26
    // into the five characters 002.3. The form # rounds 2.7 to 3, but d cuts -3.9 to -3.
    const std::vector<RenderCase> cases = {
        {Format("a{0}b", "xy"), "axyb"},
        {Format("{1}-{0}", "x", 2.0), "2-x"},
        {Format("a{"), "a{"},
        {Format("\\{0}"), "{0}"},
        {Format("a\\\\b"), "a\\b"},
        {Format("{12}", 5.0, 7.0), "7"},
        {Format("{0,0.00}", 3.14159), "3.14"},
        {Format("{0,.##}", 2.5), "2.50"},
        {Format("{0,#}", 2.7), "3"},
        {Format("{0,x}", 255.0), "ff"},
        {Format("{0,X}", 255.0), "FF"},
        {Format("{0,d}", -3.9), "-3"},
        {Format("{0}", 0.1), "0.1"},
        {Format("{0}", 1000000.0), "1e+06"},
        {Format("{0,0.0}", 2.26), "2.3"},
        {Format("{0:0.0}", 2.26), "2.3"},
        {Format("{0,000.0}", 2.26), "2.3"},
        {Format("{0,00000.0}", 2.26), "002.3"},
        {Format("errno {0}", 2.0), "errno 2"},
        {Format("{0}{1}{2}{3}", "a", "b", "c", "d"), "abcd"},
        {Format("{0} {1} {2}", 0, 42u, std::size_t{7}), "0 42 7"},
    };
    for (const RenderCase& c : cases)
        EXPECT_EQ(c.format.toString(), c.expected) << c.format.formatString();
}

struct FailureCase
{
    Format format;
    const char* message;
    // Counted from zero in the template: in "ab{0" the last character read is the digit at 3.
    double position;
};

TEST(Format, MalformedPlaceholdersThrowWithFormatAndPosition)
{
    const std::vector<FailureCase> cases = {
        {Format("a{0}b"), "Failed to format \"{0}\", invalid argument index at {1}", 2},
        {Format("{x}", "y"), "Failed to format \"{0}\", digit expected at {1}", 1},
        {Format("{}", "y"), "Failed to format \"{0}\", argument index not found at {1}", 1},
        {Format("ab{0", "y"), "Failed to format \"{0}\", '}' not found after {1}", 3},
        {Format("{1}", "y"), "Failed to format \"{0}\", invalid argument index at {1}", 1},
    };
    for (const FailureCase& c : cases)
    {
        try
        {
            c.format.toString();
            // This failure does not end the test, so the remaining cases still run.
            ADD_FAILURE() << "no exception for " << c.format.formatString();
        }
        catch (const lang::FormatException& e)
        {
            // The exception's own template is compared before rendering; the last check renders it
            // with the same arguments.
            EXPECT_EQ(e.getFormat().formatString(), c.message);
            ASSERT_EQ(e.getFormat().argumentCount(), 2);
            EXPECT_EQ(e.getFormat().argument(0).text(), c.format.formatString());
            EXPECT_EQ(e.getFormat().argument(1).number(), c.position);
            EXPECT_EQ(std::string(e.what()), Format(c.message, c.format.formatString(), c.position).toString());
        }
    }
}

TEST(Format, LongRenderingGrowsAndShortBufferIsCut)
{
    const std::string text(599, 'z');
    EXPECT_EQ(Format("{0}", text).toString(), text);

    char buffer[5];
    // Five bytes hold four characters and the terminator. A result above the buffer size tells the
    // caller that the text was cut.
    const int needed = Format("{0}", "0123456789").format(buffer, sizeof buffer);
    EXPECT_GT(needed, 5);
    EXPECT_STREQ(buffer, "0123");

    char literal[5];
    EXPECT_GT(Format("0123456789").format(literal, sizeof literal), 5);
    EXPECT_STREQ(literal, "0123");

    char exact[11];
    // An exact fit counts the terminator: ten characters need 11.
    EXPECT_EQ(Format("0123456789").format(exact, sizeof exact), 11);
    EXPECT_STREQ(exact, "0123456789");

    // The result for a short buffer is not the full size needed: it is 1 here, although "abc"
    // takes 4 bytes. It only says that more room is required.
    EXPECT_EQ(Format("abc").format(nullptr, 0), 1);
}

TEST(Format, HugeNumbersStayInsideTheWorkArea)
{
    const std::string spec = "{0," + std::string(60, '0') + "." + std::string(60, '0') + "}";
    // The rendering of an oversized number is cut to 31 characters.
    EXPECT_EQ(Format(spec, 1e300).toString().size(), 31u);
    // Hexadecimal output shows a negative number as 32 bits in two's complement.
    EXPECT_EQ(Format("{0,x}", -1.0).toString(), "ffffffff");
    EXPECT_EQ(Format("{0,d}", 1e30).toString(), "-1");
}

TEST(Exceptions, RenderOnceAndKeepTheirFormat)
{
    const io::IOException e(Format("Failed to open {0} with errno {1}", "/x", 22.0));
    EXPECT_STREQ(e.what(), "Failed to open /x with errno 22");
    EXPECT_EQ(e.getFormat().argument(0).text(), "/x");
    const lang::Exception& base = e;
    EXPECT_STREQ(base.what(), e.what());
    // Since rendering happens in the constructor, a bad template throws FormatException here
    // instead of producing an exception object.
    EXPECT_THROW(lang::Exception(Format("broken {0}")), lang::FormatException);
}

TEST(Exceptions, OutsideTextAsArgumentKeepsItsBraces)
{
    // A system or network message carrying braces must not be taken as a template.
    const std::string outside = "bad {0} and {x} and {";
    const lang::Exception e(Format("Request failed: {0}", outside));
    EXPECT_EQ(std::string(e.what()), "Request failed: " + outside);
}

} // namespace
