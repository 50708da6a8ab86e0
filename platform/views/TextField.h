#pragma once

// A one-line text field as the device's keyboard edits it. Its text is
// UTF-16, like the device's strings, and an edit replaces a range counted
// in UTF-16 units. Before an edit is applied the field asks its filter,
// which may refuse it. Main thread only.

#include <cstddef>
#include <functional>
#include <string>

namespace platform
{

struct TextRange
{
    std::size_t location = 0; // UTF-16 units
    std::size_t length = 0;
};

class TextField
{
public:
    // Answers whether `replacement` may replace `range` of the field's text.
    using EditFilter = std::function<bool(const TextField&, TextRange, const std::u16string&)>;

    const std::u16string& Text() const { return m_Text; }
    void SetText(std::u16string text) { m_Text = std::move(text); }

    void SetEditFilter(EditFilter filter) { m_Filter = std::move(filter); }

    // The keyboard's edit: false when the range is outside the text (the
    // filter is not asked) or the filter refused it.
    bool Edit(TextRange range, const std::u16string& replacement);

    // Conversions at the field's edge; bad sequences become U+FFFD.
    static std::u16string FromUtf8(const std::string& text);
    static std::string ToUtf8(const std::u16string& text);

private:
    std::u16string m_Text;
    EditFilter m_Filter;
};

} // namespace platform
