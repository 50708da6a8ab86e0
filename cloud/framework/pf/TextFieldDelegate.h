#pragma once

// Binds a text field to an observer that may refuse every typed edit and
// hears about every accepted one. Texts reach the observer as UTF-8.
// Neither the field nor the observer is owned: the owner keeps both alive
// while attached. Main thread only.

#include "platform/views/TextField.h"

#include <string>

namespace pf
{

class TextInputObserver
{
public:
    virtual ~TextInputObserver() = default;
    // The text after the edit and the last UTF-16 unit typed; false refuses.
    virtual bool acceptText(const std::string& text, char16_t typed) = 0;
    virtual void textChanged(const std::string& text) = 0;
};

class TextFieldDelegate
{
public:
    TextFieldDelegate() = default;
    ~TextFieldDelegate();
    TextFieldDelegate(const TextFieldDelegate&) = delete;
    TextFieldDelegate& operator=(const TextFieldDelegate&) = delete;

    void setTextField(platform::TextField* field);
    void setObserver(TextInputObserver* observer) { m_observer = observer; }

    void setString(const std::string& text);
    std::string getString() const;

    // The field's question before an edit.
    bool shouldChangeCharacters(const platform::TextField& field, platform::TextRange range,
                                const std::u16string& replacement);

private:
    platform::TextField* m_textView = nullptr;
    TextInputObserver* m_observer = nullptr;
};

} // namespace pf
