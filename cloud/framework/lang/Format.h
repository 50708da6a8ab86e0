#pragma once

#include <string>
#include <type_traits>

namespace lang
{

// A message template with numbered placeholders "{0}" to "{9}" and up to
// four arguments. A backslash makes the next character literal. A number
// placeholder may carry a specification after a comma: "{0,0.00}" (fixed
// point), "{0,x}" (hexadecimal), "{0,d}" (integer).
class Format
{
public:
    class Arg
    {
    public:
        enum Type
        {
            EMPTY = 0,
            NUMBER = 1,
            TEXT = 2,
        };

        Arg() = default;
        // Every number, integers included, is held as a double.
        template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
        Arg(T number) : m_number(static_cast<double>(number)), m_type(NUMBER)
        {
        }
        Arg(const std::string& text) : m_text(text), m_type(TEXT) {}
        Arg(const char* text) : m_text(text ? text : ""), m_type(TEXT) {}

        // Writes at most `room` bytes (terminated when there is room) and
        // returns the full length of the argument's text.
        int write(char* destination, int room, const std::string& format, unsigned specStart) const;

        Type type() const { return m_type; }
        double number() const { return m_number; }
        const std::string& text() const { return m_text; }

    private:
        double m_number = 0.0;
        std::string m_text;
        Type m_type = EMPTY;
    };

    static constexpr int MAX_ARGUMENTS = 10;

    Format(const std::string& format) : m_format(format) {}
    Format(const char* format) : m_format(format ? format : "") {}
    Format(const std::string& format, const Arg& a0);
    Format(const std::string& format, const Arg& a0, const Arg& a1);
    Format(const std::string& format, const Arg& a0, const Arg& a1, const Arg& a2);
    Format(const std::string& format, const Arg& a0, const Arg& a1, const Arg& a2, const Arg& a3);

    // Renders into `buffer` and returns the size the rendering needs with its
    // terminating zero; a result above `size` means the text was cut.
    // Throws FormatException for a malformed placeholder.
    int format(char* buffer, int size) const;
    std::string toString() const;

    const std::string& formatString() const { return m_format; }
    int argumentCount() const { return m_count; }
    const Arg& argument(int index) const { return m_arguments[index]; }

private:
    std::string m_format;
    int m_count = 0;
    Arg m_arguments[MAX_ARGUMENTS];
};

} // namespace lang
