#include "cloud/framework/pf/TextFieldDelegate.h"

namespace pf
{

TextFieldDelegate::~TextFieldDelegate()
{
    setTextField(nullptr);
}

void TextFieldDelegate::setTextField(platform::TextField* field)
{
    if (m_textView)
        m_textView->SetEditFilter(nullptr);
    m_textView = field;
    if (m_textView)
        m_textView->SetEditFilter(
            [this](const platform::TextField& edited, platform::TextRange range, const std::u16string& replacement)
            { return shouldChangeCharacters(edited, range, replacement); });
}

void TextFieldDelegate::setString(const std::string& text)
{
    if (m_textView)
        m_textView->SetText(platform::TextField::FromUtf8(text));
}

std::string TextFieldDelegate::getString() const
{
    return m_textView ? platform::TextField::ToUtf8(m_textView->Text()) : std::string();
}

bool TextFieldDelegate::shouldChangeCharacters(const platform::TextField& field, platform::TextRange range,
                                               const std::u16string& replacement)
{
    std::u16string edited = field.Text();
    if (range.location > edited.size() || range.length > edited.size() - range.location)
        return false;
    edited.replace(range.location, range.length, replacement);
    const std::string text = platform::TextField::ToUtf8(edited);
    if (!replacement.empty() && m_observer && !m_observer->acceptText(text, replacement.back()))
        return false;
    if (m_observer)
        m_observer->textChanged(text);
    return true;
}

} // namespace pf
