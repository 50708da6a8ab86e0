#pragma once

// The login screens and the age prompt as a list of elements to draw: the
// layout of each screen (its elements' frames, with the labels that share a
// line grouped in layout boxes and the error popups anchored beside their
// buttons), filled from the state of the screen coordinator or of the age
// prompt that is on the screen, and the player's taps and typing passed
// back to them. Whatever draws the list (the scripts, through the engine's
// GUI) measures the texts in its own font. Secure fields carry their text
// for a masked field to edit; nothing here writes a text anywhere.
//
// Frames are in points of a display 480 points wide; the screens are
// centred on it.

#include "cloud/identity/loginui/ViewKit.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tmv::loginui
{

class ScreenCoordinator;
class AgeQueryScreen;

struct DrawnElement
{
    std::string name;
    // panel, title, label, link, field, secure, datebox, button, marker,
    // toggle, popup, picker (an open picker's background), row, busy
    std::string kind;
    KitRect frame;
    std::string text;
    std::string placeholder;
    bool error = false; // a field or date box drawn in error
    bool on = false;    // a chosen toggle or picker row, a date box whose picker is open
    bool enabled = true;
    bool centred = false;
    int row = -1; // a picker row's index, handed back with its tap
};

struct DrawnScreen
{
    int view = -1; // the login screen's number, or LoginScreenView::AgeQueryView
    KitRect frame;
    std::vector<DrawnElement> elements;
};

class LoginScreenView
{
public:
    static constexpr int AgeQueryView = 100;
    static constexpr float DisplayWidth = 480;
    static constexpr int PickerRows = 5;

    // A text's one-line size in points.
    using Measure = std::function<KitSize(const std::string&)>;

    // What is on the screen now: the age prompt above the login screens;
    // an empty list (view -1) when neither is shown.
    DrawnScreen draw(const Measure& measure, float displayHeight);
    // A tap on the named element ("" for the screen's background; row for
    // a picker's row), on the screen drawn last.
    void tap(const std::string& element, int row);
    // A text field's new text.
    void type(const std::string& element, const std::string& text);

    // The screen's own state, as the shown screen is drawn from it.
    DrawnScreen drawLogin(const ScreenCoordinator& screens, const Measure& measure, float displayHeight);
    DrawnScreen drawAgeQuery(const AgeQueryScreen& query, const Measure& measure, float displayHeight);
    void tapLogin(ScreenCoordinator& screens, const std::string& element, int row);
    void tapAgeQuery(AgeQueryScreen& query, const std::string& element, int row);

private:
    void follow(int view, const void* owner);
    void addPopup(DrawnScreen& screen, const std::string& name, const std::string& text, const std::string& anchor,
                  const Measure& measure);
    void addPicker(DrawnScreen& screen, const std::string& name, const KitRect& box,
                   const std::vector<std::string>& entries, int selected, int first);
    void syncPopup(const std::string& name, bool raised);
    bool popupOpen(const std::string& name) const;
    void closePopups();
    void turnPage(const std::string& picker, int by, int rows);

    int m_view = -1;
    const void* m_owner = nullptr;
    std::map<std::string, bool> m_popupOpen;
    std::map<std::string, bool> m_popupRaised;
    std::map<std::string, int> m_pickerTop;
    std::map<std::string, int> m_pickerSize;
};

} // namespace tmv::loginui
