/*
 * Gathers console text in a string; copying is disabled because the constructor registers this
 * very instance as the print target.
 */
#pragma once

// Collects console output while it lives.

#include <string>

class ConsoleCapture
{
public:
    ConsoleCapture();
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    const std::string& Text() const { return m_Text; }
    void Append(const char* text) { m_Text += text; }

private:
    std::string m_Text;
};
