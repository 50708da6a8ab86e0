/*
 * Draws the login screens and the age prompt as flat lists of named elements, and routes taps and
 * typed text back by those names. The age prompt goes before the coordinator's screens in drawing,
 * tapping and typing alike. The view itself keeps popup visibility and picker paging, while field
 * texts, errors and choices are read from their owner at each draw. Paging a picker relies on the
 * draw before it, which records the list's size and first visible row. Elements are laid out
 * within the 440 by 260 screen and moved to their place on the display at the end.
 */
#include "cloud/identity/loginui/LoginScreenView.h"

#include "cloud/identity/loginui/AgeQueryScreen.h"
#include "cloud/identity/loginui/Localization.h"
#include "cloud/identity/loginui/LoginScreenNumbers.h"
#include "cloud/identity/loginui/ScreenCoordinator.h"

#include <algorithm>
#include <cmath>

namespace tmv::loginui
{

namespace
{

// The screens' own layout: one size for every screen, the landscape phone
// variant, its top and bottom margins flexible.
const KitSize SCREEN_SIZE{440, 260};
const Idiom IDIOM = Idiom::Phone;
// Height of a picker's entries and also of its two paging buttons, so a picker is a whole number
// of these high.
const float ROW_HEIGHT = 18;

// Looked up at each draw, so a change of language shows at the next one without any reset here.
std::string text(const char* key, const char* english)
{
    return localizedText(key, english);
}

DrawnElement element(const std::string& name, const std::string& kind, KitRect frame, const std::string& caption = {})
{
    DrawnElement e;
    e.name = name;
    e.kind = kind;
    e.frame = frame;
    e.text = caption;
    return e;
}

DrawnElement centred(DrawnElement e)
{
    e.centred = true;
    return e;
}

// Gives the first element of that name. The pointer goes stale as soon as the element list grows,
// so use it before adding anything.
const DrawnElement* find(const DrawnScreen& screen, const std::string& name)
{
    for (const DrawnElement& e : screen.elements)
        if (e.name == name)
            return &e;
    return nullptr;
}

// Lays the named elements out in a box at the given frame; labels and
// links take their text's width.
void layoutBox(DrawnScreen& screen, const std::vector<std::string>& names, const KitRect& frame, int spacing,
               const LoginScreenView::Measure& measure)
{
    // The box works on copies of the frames, while the pointers in drawn lead back to the
    // originals at the same index. Nothing may be added to screen.elements while they are held.
    // The order of the names decides the order in the box, whatever the drawing order, and a name
    // with no element is skipped.
    std::vector<KitElement> elements;
    std::vector<DrawnElement*> drawn;
    for (const std::string& name : names)
        for (DrawnElement& e : screen.elements)
            if (e.name == name)
            {
                const bool label = e.kind == "label" || e.kind == "link" || e.kind == "title";
                // Only text elements are measured. Toggles pass 0 here and bring their size in
                // their frame, such as 26 by 26.
                const float width = label && !e.text.empty() ? measure(e.text).width : 0;
                elements.push_back(KitElement{e.frame, label, width});
                drawn.push_back(&e);
            }
    HVBox box;
    box.setSpacing(spacing);
    box.layoutSubviews(KitRect{0, 0, frame.width, frame.height}, elements);
    for (size_t i = 0; i < drawn.size(); ++i)
    {
        // The box was laid out from 0,0, so its results are shifted to where the box stands on the
        // screen.
        KitRect r = elements[i].frame;
        r.x += frame.x;
        r.y += frame.y;
        drawn[i]->frame = r;
    }
}

// The date boxes' hints carry one leading blank.
std::string placeholder(const char* key, const char* english)
{
    std::string hint(1, ' ');
    hint += text(key, english);
    return hint;
}

// Moves every element by the screen's origin.
void place(DrawnScreen& screen, float displayHeight)
{
    // On a display 320 high the spare 60 is halved and the screen starts at y 30. A display lower
    // than 260 gives 0 instead of a negative start.
    KitRect frame{0, std::max(0.0f, (displayHeight - SCREEN_SIZE.height) * 0.5f), SCREEN_SIZE.width,
                  SCREEN_SIZE.height};
    frame = centerFrame(frame, KitSize{LoginScreenView::DisplayWidth, displayHeight}, false, IDIOM);
    screen.frame = frame;
    for (DrawnElement& e : screen.elements)
    {
        // Popups and pickers were placed against their buttons before this, and the common offset
        // keeps them attached. An element added after this call would miss the move.
        e.frame.x += frame.x;
        e.frame.y += frame.y;
    }
}

// Shows one of the three parts of a field error, the marked box; the icon goes to addMarker and
// the popup to syncPopup and addPopup. The typed text goes into the element as given, and only the
// kind "secure" sets a password apart from a plain field.
void addField(DrawnScreen& screen, const std::string& name, const std::string& kind, float y,
              const std::string& typed, const std::string& hint, const FieldError& error)
{
    DrawnElement field = element(name, kind, KitRect{70, y, 300, 30}, typed);
    field.placeholder = hint;
    field.error = error.box;
    screen.elements.push_back(field);
}

void addMarker(DrawnScreen& screen, const std::string& name, float y, const std::string& caption, bool shown)
{
    // The field ends at x 370, so the marker at 376 stands 6 to its right, and the 3 added to y
    // centres its 24 in the field's 30. When it is not shown no element exists, which also keeps a
    // popup anchored to it from being drawn.
    if (shown)
        screen.elements.push_back(element(name, "marker", KitRect{376, y + 3, 24, 24}, caption));
}

// Gives the message screens' labels from top to bottom. The names are keys into the coordinator's
// texts and must match them exactly, capitals included: "PleaseActivateLabel" and
// "pleaseActivateLabel" belong to different screens. The default serves the help pages and any
// number not listed.
std::vector<std::string> messageOrder(int view)
{
    switch (view)
    {
    case AccountNotVerified:
        return {"mainLabel", "verificationEmailSent", "verificationEmail", "PleaseActivateLabel"};
    case ThanksForRegistering:
        return {"ThanksForRegisteringLabel", "emailSentLabel", "registrationEmail", "pleaseActivateLabel"};
    case PasswordResetEmailSent:
        return {"mainLabel", "infoLabel"};
    case RegistrationFailure:
        return {"mainLabel", "cannotRegisterLabel"};
    default:
        return {"label"};
    }
}

} // namespace

DrawnScreen LoginScreenView::draw(const Measure& measure, float displayHeight)
{
    if (AgeQueryScreen* query = AgeQueryScreen::shown())
        return drawAgeQuery(*query, measure, displayHeight);
    if (ScreenCoordinator* screens = ScreenCoordinator::onScreen())
        return drawLogin(*screens, measure, displayHeight);
    // With nothing on screen the kept popup and picker state is dropped, so the same screen shown
    // again later starts fresh even if its owner has the same address.
    follow(-1, nullptr);
    return DrawnScreen{};
}

void LoginScreenView::tap(const std::string& name, int row)
{
    if (AgeQueryScreen* query = AgeQueryScreen::shown())
        tapAgeQuery(*query, name, row);
    else if (ScreenCoordinator* screens = ScreenCoordinator::onScreen())
        tapLogin(*screens, name, row);
}

void LoginScreenView::type(const std::string& name, const std::string& typed)
{
    // Typing under the age prompt is dropped and must not reach the login form behind it.
    if (AgeQueryScreen::shown() != nullptr)
        return;
    ScreenCoordinator* screens = ScreenCoordinator::onScreen();
    if (screens == nullptr)
        return;
    if (name == "emailTextField")
        screens->typeEmail(typed);
    else if (name == "passwordTextField")
        screens->typePassword(typed);
}

// Called at the start of each draw. The owner is compared as well as the number, since another
// coordinator or prompt can show a screen of the same number. The pointer is only compared here,
// not followed.
void LoginScreenView::follow(int view, const void* owner)
{
    if (view == m_view && owner == m_owner)
        return;
    // A new screen: its popups start hidden and its pickers at their choice.
    m_view = view;
    m_owner = owner;
    m_popupOpen.clear();
    m_popupRaised.clear();
    m_pickerTop.clear();
    m_pickerSize.clear();
}

void LoginScreenView::syncPopup(const std::string& name, bool raised)
{
    // The coordinator opens a popup after a press; the form's taps close
    // and flip it.
    if (raised && !m_popupRaised[name])
        m_popupOpen[name] = true;
    // Remembering the flag makes only its change from false to true open the popup. If the user
    // closes it while the coordinator still reports it raised, the next draw leaves it closed. A
    // draw must see the flag false before it can open the popup again.
    m_popupRaised[name] = raised;
}

// Uses find because this is const; a name not seen yet counts as closed.
bool LoginScreenView::popupOpen(const std::string& name) const
{
    auto found = m_popupOpen.find(name);
    return found != m_popupOpen.end() && found->second;
}

// Changes only what is visible and leaves m_popupRaised alone. Clearing that too would make the
// next draw take a flag that is still raised for a new one and reopen the popup.
void LoginScreenView::closePopups()
{
    for (auto& open : m_popupOpen)
        open.second = false;
}

// Call it after the anchor's marker was added and after syncPopup, since it needs the button's
// frame and the current visibility. It draws nothing when either is missing.
void LoginScreenView::addPopup(DrawnScreen& screen, const std::string& name, const std::string& caption,
                               const std::string& anchor, const Measure& measure)
{
    const DrawnElement* button = find(screen, anchor);
    if (button == nullptr || !popupOpen(name))
        return;
    const KitSize limit = errorPopupTextLimit(IDIOM);
    KitSize measured{};
    if (!caption.empty())
    {
        const KitSize line = measure(caption);
        // Estimates the wrapped height from the width of the single line. With a width limit of
        // 200, a text 250 wide gives ceil(1.25) = 2 lines and is then held to 200 wide; longer
        // texts stay at two lines.
        const float lines = std::min(2.0f, std::ceil(line.width / limit.width));
        measured = KitSize{std::min(line.width, limit.width), std::min(limit.height, line.height * lines)};
    }
    const KitSize natural = errorPopupNaturalSize(!caption.empty(), measured, IDIOM);
    // The button's frame is read for the anchor before push_back can move the elements and leave
    // the pointer stale.
    screen.elements.push_back(element(name, "popup", errorPopupAnchor(natural, button->frame, IDIOM), caption));
}

// Adds a picker below its box: a panel, an up button, the visible entries and a down button. Their
// names join the box's name and a part with a dot, as in "dayTextField.up", and the tap methods
// split them there again. Call it after the rest of the screen, so that these elements come last
// in the list.
void LoginScreenView::addPicker(DrawnScreen& screen, const std::string& name, const KitRect& box,
                                const std::vector<std::string>& entries, int selected, int first)
{
    const int rows = static_cast<int>(entries.size());
    // Only the first draw after opening picks the page; later draws keep what paging left. The
    // choice is put in the middle where the ends allow. With five rows to a page and 32 entries,
    // row 20 starts the page at 18, while row 31 starts it at 27 so that the page stays full. The
    // inner max keeps the upper bound from falling below first when the list is shorter than a
    // page, as clamp requires.
    if (m_pickerTop.find(name) == m_pickerTop.end())
        m_pickerTop[name] = std::clamp(selected - PickerRows / 2, first, std::max(first, rows - PickerRows));
    // Kept for the tap methods, which page the list without having its entries.
    m_pickerSize[name] = rows;
    const int top = m_pickerTop[name];
    const float x = box.x;
    float y = box.maxY() + 2;
    // A short list gets a lower panel: 3 entries on a page with room for more give (3 + 2) * 18 =
    // 90, the 2 being the paging buttons.
    const float shown = static_cast<float>(std::min(rows - top, static_cast<int>(PickerRows)));
    screen.elements.push_back(element(name + ".picker", "picker", KitRect{x, y, box.width, (shown + 2) * ROW_HEIGHT}));
    screen.elements.push_back(element(name + ".up", "button", KitRect{x, y, box.width, ROW_HEIGHT}, "^"));
    y += ROW_HEIGHT;
    for (int row = top; row < std::min(rows, top + PickerRows); ++row, y += ROW_HEIGHT)
    {
        DrawnElement e = centred(element(name + ".row", "row", KitRect{x, y, box.width, ROW_HEIGHT}, entries[row]));
        e.on = row == selected;
        // The index in the whole list, not on the page. A tap must hand back this number, since it
        // goes to the picker's owner unchanged.
        e.row = row;
        screen.elements.push_back(e);
    }
    screen.elements.push_back(element(name + ".down", "button", KitRect{x, y, box.width, ROW_HEIGHT}, "v"));
}

// Moves a page and stops at the ends. With 12 rows and five to a page, going down from 5 gives 10,
// which is held to 7 so that the last page stays full. A list shorter than a page stays at 0.
void LoginScreenView::turnPage(const std::string& picker, int by, int rows)
{
    auto found = m_pickerTop.find(picker);
    // The picker has no page until it was drawn open, so a paging tap before that does nothing.
    if (found == m_pickerTop.end())
        return;
    found->second = std::clamp(found->second + by, 0, std::max(0, rows - PickerRows));
}

// Builds the screen in its own coordinates and calls place last. Within a form the order matters
// too: fields and markers, then syncPopup, then addPopup, because a popup needs its marker's frame
// and the flag just read.
DrawnScreen LoginScreenView::drawLogin(const ScreenCoordinator& screens, const Measure& measure, float displayHeight)
{
    const int view = screens.shownView();
    // Must come before any popup or picker is added, or those left from the previous screen would
    // show up on this one.
    follow(view, &screens);
    DrawnScreen screen;
    screen.view = view;
    std::vector<DrawnElement>& out = screen.elements;
    out.push_back(element("background", "panel", KitRect{0, 0, SCREEN_SIZE.width, SCREEN_SIZE.height}));
    const FieldError& emailError = screens.emailError();
    const FieldError& passwordError = screens.passwordError();
    switch (view)
    {
    case SignIn:
    {
        out.push_back(element("questionButton", "button", KitRect{8, 8, 28, 28}, "?"));
        out.push_back(element("closeButton", "button", KitRect{404, 8, 28, 28}, "X"));
        addField(screen, "emailTextField", "field", 44, screens.emailField(), text("norvash_id_email", "Email"),
                 emailError);
        addMarker(screen, "emailErrorButton", 44, "!", emailError.icon);
        addField(screen, "passwordTextField", "secure", 82, screens.passwordField(),
                 text("norvash_id_password", "Password"), passwordError);
        addMarker(screen, "passwordErrorButton", 82, "!", passwordError.icon);
        const std::string forgot = text("norvash_id_forgot_password", "Forgot your password?");
        // The link is as wide as its text, so a tap beside the words is not taken for the link.
        out.push_back(element("forgotPasswordLabel", "link", KitRect{70, 116, std::floor(measure(forgot).width), 22},
                              forgot));
        out.push_back(centred(element("signInButton", "button", KitRect{140, 150, 160, 34},
                                      text("norvash_id_sign_in", "SIGN IN"))));
        out.push_back(element("dontHaveAccountLabel", "label", KitRect{0, 0, 0, 22},
                              text("norvash_id_not_have_account_yet", "Don't have an account yet?")));
        out.push_back(element("registerLabel", "link", KitRect{0, 0, 0, 22},
                              text("norvash_id_sign_up_now", " Register now!")));
        // Both texts were added with width 0 and get their width and place here, so the link
        // follows the question in any language.
        layoutBox(screen, {"dontHaveAccountLabel", "registerLabel"}, KitRect{20, 200, 400, 24}, 0, measure);
        syncPopup("emailErrorPopup", emailError.popup);
        syncPopup("passwordErrorPopup", passwordError.popup);
        addPopup(screen, "emailErrorPopup", emailError.text, "emailErrorButton", measure);
        addPopup(screen, "passwordErrorPopup", passwordError.text, "passwordErrorButton", measure);
        break;
    }
    case Register1:
    {
        out.push_back(element("backButton", "button", KitRect{8, 8, 28, 28}, "<"));
        out.push_back(element("questionButton", "button", KitRect{404, 8, 28, 28}, "?"));
        out.push_back(element("registerLabel", "title", KitRect{0, 0, 0, 24}, text("norvash_id_sign_up_title",
                                                                                   "REGISTER")));
        out.push_back(element("screenNumberLabel", "label", KitRect{0, 0, 0, 24}, "1/2"));
        layoutBox(screen, {"registerLabel", "screenNumberLabel"}, KitRect{20, 10, 400, 24}, 4, measure);
        out.push_back(
            centred(element("dobLabel", "label", KitRect{20, 42, 400, 22}, text("norvash_id_birthday", "Date of Birth"))));
        // Ties each picker to its element name, hint and position, for the boxes here and the open
        // pickers further down. The names must match those tapLogin knows. Three boxes of 100 with
        // gaps of 15 fill 55 to 385, which leaves 55 on both sides.
        const struct
        {
            Picker picker;
            const char* name;
            const char* key;
            const char* english;
            float x;
        } boxes[] = {{Picker::Day, "dayTextField", "norvash_id_date_field_day", "Day", 55},
                     {Picker::Month, "monthTextField", "norvash_id_date_field_month", "Month", 170},
                     {Picker::Year, "yearTextField", "norvash_id_date_field_year", "Year", 285}};
        for (const auto& b : boxes)
        {
            DrawnElement box = element(b.name, "datebox", KitRect{b.x, 68, 100, 30}, screens.dateBox(b.picker));
            box.placeholder = placeholder(b.key, b.english);
            box.error = screens.dateBoxInError(b.picker);
            box.on = screens.pickerOpen(b.picker);
            out.push_back(box);
        }
        out.push_back(element("tosLabel", "label", KitRect{0, 0, 0, 22},
                              text("norvash_id_agree_by_sign_in", "By registering, you are agreeing to our")));
        out.push_back(element("eulaLabel", "link", KitRect{0, 0, 0, 22},
                              text("norvash_id_terms_of_service", "Terms of Service")));
        out.push_back(element("andLabel", "label", KitRect{0, 0, 0, 22}, text("norvash_id_and", " and")));
        out.push_back(element("privacyPolicyLabel", "link", KitRect{0, 0, 0, 22},
                              text("norvash_id_privacy_policy", " Privacy Policy.")));
        KitRect terms{20, 150, 400, 22};
        // The Russian terms get a box two lines high. It then ends at 150 + 44 = 194, still above
        // the continue button at 212.
        if (localizationLanguageCode() == "ru")
            terms.height *= 2;
        layoutBox(screen, {"tosLabel", "eulaLabel", "andLabel", "privacyPolicyLabel"}, terms, 0, measure);
        out.push_back(centred(element("continueButton", "button", KitRect{140, 212, 160, 34},
                                      text("norvash_id_continue", "CONTINUE"))));
        // A second pass over the boxes, so that an open picker comes after the terms and the
        // continue button in the element list.
        for (const auto& b : boxes)
            if (screens.pickerOpen(b.picker))
            {
                // The open picker lies over the form below its box.
                const std::vector<std::string> entries = screens.pickerEntries(b.picker);
                // The box's frame is the same as above, so the picker starts at 68 + 30 + 2 = 100.
                addPicker(screen, b.name, KitRect{b.x, 68, 100, 30}, entries, screens.pickerRow(b.picker), 0);
            }
        break;
    }
    case Register2:
    {
        out.push_back(element("backButton", "button", KitRect{8, 8, 28, 28}, "<"));
        out.push_back(element("closeButton", "button", KitRect{404, 8, 28, 28}, "X"));
        out.push_back(element("RegisterViewlabel", "title", KitRect{0, 0, 0, 24},
                              text("norvash_id_sign_up_title", "REGISTER")));
        out.push_back(element("screenNumberlabel", "label", KitRect{0, 0, 0, 24}, "2/2"));
        layoutBox(screen, {"RegisterViewlabel", "screenNumberlabel"}, KitRect{20, 10, 400, 24}, 4, measure);
        addField(screen, "emailTextField", "field", 44, screens.emailField(), text("norvash_id_email", "Email"),
                 emailError);
        addMarker(screen, "emailErrorButton", 44, "!", emailError.icon);
        addField(screen, "passwordTextField", "secure", 82, screens.passwordField(),
                 text("norvash_id_password", "Password"), passwordError);
        addMarker(screen, "passwordTooltipButton", 82, "?", screens.passwordTooltipVisible());
        // The help and error markers share one place beside the password field. The condition lets
        // the help marker win, so the two are never drawn over each other.
        addMarker(screen, "passwordErrorButton", 82, "!", !screens.passwordTooltipVisible() && passwordError.icon);
        out.push_back(
            centred(element("genderLabel", "label", KitRect{20, 120, 400, 22}, text("norvash_id_gender", "Gender"))));
        DrawnElement male = element("gender_male_button", "toggle", KitRect{0, 0, 26, 26});
        // Exactly one of the two toggles is on, because both follow the same flag; this page has
        // no state for "not chosen".
        male.on = !screens.femaleSelected();
        DrawnElement female = element("gender_female_button", "toggle", KitRect{0, 0, 26, 26});
        female.on = screens.femaleSelected();
        out.push_back(male);
        out.push_back(element("maleGenderLabel", "label", KitRect{0, 0, 0, 26}, text("norvash_id_male", "Male")));
        out.push_back(female);
        out.push_back(element("femaleGenderLabel", "label", KitRect{0, 0, 0, 26}, text("norvash_id_female", "Female")));
        layoutBox(screen, {"gender_male_button", "maleGenderLabel", "gender_female_button", "femaleGenderLabel"},
                  KitRect{20, 146, 400, 30}, 8, measure);
        out.push_back(centred(element("registerButton", "button", KitRect{140, 212, 160, 34},
                                      text("norvash_id_sign_up", "REGISTER"))));
        syncPopup("emailErrorPopup", emailError.popup);
        syncPopup("passwordErrorPopup", passwordError.popup);
        addPopup(screen, "emailErrorPopup",
                 emailError.text.empty()
                     ? text("norvash_id_validate_email_required", "Please enter your email address")
                     : emailError.text,
                 "emailErrorButton", measure);
        // This popup has no syncPopup call: the coordinator does not raise it, and only a tap on
        // the help button opens it.
        addPopup(screen, "tooltipPopup", text("norvash_id_password_help_text",
                                              "Password must contain at least 8 characters"),
                 "passwordTooltipButton", measure);
        // The password marker may show before the coordinator has supplied a text, so an empty one
        // is replaced by the request to enter a password. The email popup above does the same.
        addPopup(screen, "passwordErrorPopup",
                 passwordError.text.empty() ? text("norvash_id_validate_password_required", "Please enter a password")
                                            : passwordError.text,
                 "passwordErrorButton", measure);
        break;
    }
    case ForgotPassword:
    {
        out.push_back(element("backButton", "button", KitRect{8, 8, 28, 28}, "<"));
        out.push_back(centred(element("mainLabel", "title", KitRect{40, 30, 360, 24},
                                      text("norvash_id_request_new_password", "REQUEST NEW PASSWORD"))));
        out.push_back(centred(
            element("enterEmailAddressLabel", "label", KitRect{20, 60, 400, 22},
                    text("norvash_id_forgot_password_message", "Enter the email address associated with your account."))));
        addField(screen, "emailTextField", "field", 96, screens.emailField(), text("norvash_id_email", "Email"),
                 emailError);
        addMarker(screen, "emailErrorButton", 96, "!", emailError.icon);
        out.push_back(centred(element("sendRequestButton", "button", KitRect{140, 180, 160, 34},
                                      text("norvash_id_send_request", "SEND REQUEST"))));
        syncPopup("emailErrorPopup", emailError.popup);
        addPopup(screen, "emailErrorPopup", emailError.text, "emailErrorButton", measure);
        break;
    }
    case ConnectingToNetwork:
        out.push_back(centred(element("progressImageView", "busy", KitRect{170, 110, 100, 40}, "...")));
        break;
    case NoNetworkConnectivity:
        out.push_back(element("backButton", "button", KitRect{8, 8, 28, 28}, "<"));
        out.push_back(centred(element("mainLabel", "title", KitRect{20, 80, 400, 24},
                                      text("norvash_id_no_network_title", "NO NETWORK CONNECTION"))));
        break;
    default:
    {
        float y = 40;
        for (const std::string& name : messageOrder(view))
        {
            auto found = screens.texts().find(name);
            // A text the coordinator did not supply takes no room; the next label moves up into
            // its place.
            if (found == screens.texts().end())
                continue;
            const bool title = name == "mainLabel" || name == "ThanksForRegisteringLabel";
            DrawnElement label = centred(element(name, title ? "title" : "label", KitRect{20, y, 400, 24}, found->second));
            // Long texts take two lines.
            if (measure(found->second).width > 400)
                label.frame.height = 44;
            // A label of one line moves the next one down by 24 + 6 = 30, one of two lines by 44 +
            // 6 = 50. Starting at 40, the second label stands at 70 or 90.
            y += label.frame.height + 6;
            out.push_back(label);
        }
        // Covers the help numbers 9 to 11, including 10, which the enum does not name. The
        // button's name differs, but tapLogin sends both to the same press.
        const bool info = view >= Help1 && view <= Help3;
        out.push_back(centred(element(info ? "nextButton" : "okButton", "button", KitRect{140, 212, 160, 34},
                                      info ? ">" : text("norvash_id_ok", "OK"))));
        break;
    }
    }
    // Comes after every element was added, popups and pickers included.
    place(screen, displayHeight);
    return screen;
}

// Handles a tap in three steps: popups first, then the parts of an open picker or a date box, then
// the buttons and links by name. The popup step does not end the tap, so pressing a button hides
// the popups and still does its work. The picker steps return early.
void LoginScreenView::tapLogin(ScreenCoordinator& screens, const std::string& name, int row)
{
    const int view = screens.shownView();
    const bool formWithPopups = view == SignIn || view == Register2 || view == ForgotPassword;
    if (formWithPopups)
    {
        // Every tap on the form first hides its popups; a tap on an error
        // or help button then shows its own.
        const bool wasOpen[3] = {popupOpen("emailErrorPopup"), popupOpen("passwordErrorPopup"),
                                 popupOpen("tooltipPopup")};
        // The visibility had to be read before this line, as it closes all popups. A tap on the
        // error button with its popup open finds wasOpen true and leaves it closed; with it
        // closed, the popup opens. So a tap on one marker also hides another's popup.
        closePopups();
        if (name == "emailErrorButton")
            m_popupOpen["emailErrorPopup"] = !wasOpen[0];
        else if (name == "passwordErrorButton")
            m_popupOpen["passwordErrorPopup"] = !wasOpen[1];
        else if (name == "passwordTooltipButton")
            m_popupOpen["tooltipPopup"] = !wasOpen[2];
    }
    // The bool tells whether the name is a date box at all. The Day given along with false is only
    // a filler and must not be used.
    const auto picker = [&](const std::string& box) -> std::pair<bool, Picker>
    {
        if (box == "dayTextField")
            return {true, Picker::Day};
        if (box == "monthTextField")
            return {true, Picker::Month};
        if (box == "yearTextField")
            return {true, Picker::Year};
        return {false, Picker::Day};
    };
    const size_t dot = name.find('.');
    if (view == Register1 && dot != std::string::npos)
    {
        const std::string box = name.substr(0, dot);
        const std::string part = name.substr(dot + 1);
        const auto [known, p] = picker(box);
        if (!known)
            return;
        // The size noted by the last draw; it is 0 for a picker not drawn yet, and turnPage then
        // does nothing as there is no page either.
        const int rows = m_pickerSize[box];
        if (part == "up")
            turnPage(box, -PickerRows, rows);
        else if (part == "down")
            turnPage(box, PickerRows, rows);
        else if (part == "row")
        {
            // The row is handed over before the tap that closes the picker.
            screens.turnPicker(p, row);
            // A tap on the open picker takes its row and closes it.
            screens.tapDateBox(p);
            // Forgetting the page makes the next opening centre on the new choice and not on the
            // page left by scrolling.
            m_pickerTop.erase(box);
        }
        return;
    }
    if (view == Register1)
    {
        const auto [known, p] = picker(name);
        if (known)
        {
            screens.tapDateBox(p);
            // The same tap opens and closes the box's picker, and in both cases the next opening
            // should start at the current choice.
            m_pickerTop.erase(name);
            return;
        }
    }
    // Names are shared between screens, so some need the view as well. "registerLabel" is a link
    // on the sign-in screen but the title of the first registration page, where a tap on it must
    // do nothing. The question button reports the top left press even on that page, where it is
    // drawn at the right. An empty name is a tap on the background and is passed on only from
    // there.
    if (name == "signInButton")
        screens.pressSignIn();
    else if (name == "registerButton")
        screens.pressRegister();
    else if (name == "continueButton")
        screens.pressContinue();
    else if (name == "sendRequestButton")
        screens.pressRequestNewPassword();
    else if (name == "registerLabel" && view == SignIn)
        screens.tapRegisterLink();
    else if (name == "forgotPasswordLabel")
        screens.tapForgotPasswordLink();
    else if (name == "gender_male_button")
        screens.chooseGender(false);
    else if (name == "gender_female_button")
        screens.chooseGender(true);
    else if (name == "questionButton")
        screens.pressTopLeft();
    else if (name == "closeButton")
        screens.pressTopRight();
    // The first registration page's back button closes the screens.
    else if (name == "backButton")
        view == Register1 ? screens.pressTopRight() : screens.pressTopLeft();
    else if (name == "okButton" || name == "nextButton")
        screens.pressBottomRight();
    else if (name.empty() && view == Register1)
        screens.tapBackground();
}

// Draws the age prompt with the same helpers and element kinds as the login forms, but without
// popups. Its date buttons carry their own names, which tapAgeQuery must know.
DrawnScreen LoginScreenView::drawAgeQuery(const AgeQueryScreen& query, const Measure& measure, float displayHeight)
{
    using AgePicker = AgeQueryScreen::Picker;
    // Uses a number of its own for the view, so changing between the prompt and a login screen
    // resets the picker pages.
    follow(AgeQueryView, &query);
    DrawnScreen screen;
    screen.view = AgeQueryView;
    std::vector<DrawnElement>& out = screen.elements;
    out.push_back(element("background", "panel", KitRect{0, 0, SCREEN_SIZE.width, SCREEN_SIZE.height}));
    out.push_back(centred(element("titleLabel", "title", KitRect{40, 14, 360, 24}, query.title())));
    const struct
    {
        AgePicker picker;
        const char* name;
        float x;
    } buttons[] = {{AgePicker::Day, "dayButton", 55}, {AgePicker::Month, "monthButton", 170},
                   {AgePicker::Year, "yearButton", 285}};
    for (const auto& b : buttons)
    {
        DrawnElement button = centred(element(b.name, "datebox", KitRect{b.x, 50, 100, 30}, query.buttonTitle(b.picker)));
        button.on = query.pickerOpen(b.picker);
        out.push_back(button);
    }
    DrawnElement done = centred(element("doneButton", "button", KitRect{140, 180, 160, 34},
                                        text("norvash_id_done", "DONE")));
    // The button is drawn even while no valid date is chosen, only marked as disabled.
    done.enabled = query.doneEnabled();
    out.push_back(done);
    if (query.genderShown())
    {
        out.push_back(centred(element("genderLabel", "label", KitRect{20, 100, 400, 22},
                                      text("norvash_id_gender", "Gender"))));
        DrawnElement male = element("maleButton", "toggle", KitRect{0, 0, 26, 26});
        // Unlike on the registration page, both toggles are off while no gender is chosen, since
        // each compares with its own value.
        male.on = query.gender() == AgeQueryScreen::Male;
        DrawnElement female = element("femaleButton", "toggle", KitRect{0, 0, 26, 26});
        female.on = query.gender() == AgeQueryScreen::Female;
        out.push_back(male);
        out.push_back(element("maleLabel", "label", KitRect{0, 0, 0, 26}, text("norvash_id_male", "Male")));
        out.push_back(female);
        out.push_back(element("femaleLabel", "label", KitRect{0, 0, 0, 26}, text("norvash_id_female", "Female")));
        layoutBox(screen, {"maleButton", "maleLabel", "femaleButton", "femaleLabel"}, KitRect{20, 124, 400, 30}, 8,
                  measure);
    }
    out.push_back(element("termsLink", "link", KitRect{0, 0, 0, 22},
                          text("norvash_id_terms_of_service", "Terms of Service")));
    out.push_back(element("privacyLink", "link", KitRect{0, 0, 0, 22},
                          text("norvash_id_privacy_policy", "Privacy Policy")));
    layoutBox(screen, {"termsLink", "privacyLink"}, KitRect{20, 228, 400, 22}, 16, measure);
    if (query.closeShown())
        out.push_back(element("closeButton", "button", KitRect{404, 8, 28, 28}, "X"));
    for (const auto& b : buttons)
        if (query.pickerOpen(b.picker))
        {
            std::vector<std::string> entries;
            // Row 0 means "not chosen" and is shown as a dash. It stays in the list so that an
            // entry's position equals the row number given to pickRow.
            for (int row = 0; row < query.rowCount(b.picker); ++row)
                entries.push_back(row == 0 ? "-" : query.rowText(b.picker, row));
            // The buttons stand at y 50 here, so the picker starts at 50 + 30 + 2 = 82 and covers
            // the gender choice while open.
            addPicker(screen, b.name, KitRect{b.x, 50, 100, 30}, entries, query.selectedRow(b.picker), 0);
        }
    place(screen, displayHeight);
    return screen;
}

// Works like tapLogin for the prompt, with no popup step. Picker parts are recognised by the dot
// in the name and end the tap there, even when the part before the dot is unknown.
void LoginScreenView::tapAgeQuery(AgeQueryScreen& query, const std::string& name, int row)
{
    using AgePicker = AgeQueryScreen::Picker;
    const auto picker = [](const std::string& button) -> std::pair<bool, AgePicker>
    {
        if (button == "dayButton")
            return {true, AgePicker::Day};
        if (button == "monthButton")
            return {true, AgePicker::Month};
        if (button == "yearButton")
            return {true, AgePicker::Year};
        return {false, AgePicker::Day};
    };
    const size_t dot = name.find('.');
    if (dot != std::string::npos)
    {
        const std::string button = name.substr(0, dot);
        const std::string part = name.substr(dot + 1);
        const auto [known, p] = picker(button);
        if (!known)
            return;
        if (part == "up")
            turnPage(button, -PickerRows, m_pickerSize[button]);
        else if (part == "down")
            turnPage(button, PickerRows, m_pickerSize[button]);
        else if (part == "row")
        {
            // The row is given first and the background tap follows. Row 0 takes a choice back.
            query.pickRow(p, row);
            query.tapBackground();
            m_pickerTop.erase(button);
        }
        return;
    }
    const auto [known, p] = picker(name);
    if (known)
    {
        query.tapDateButton(p);
        // Drops the scrolled page, so the picker opens at its current choice next time.
        m_pickerTop.erase(name);
    }
    else if (name == "maleButton")
        query.chooseGender(AgeQueryScreen::Male);
    else if (name == "femaleButton")
        query.chooseGender(AgeQueryScreen::Female);
    else if (name == "doneButton")
        query.tapDone();
    else if (name == "closeButton")
        query.tapClose();
    else if (name.empty())
        query.tapBackground();
}

} // namespace tmv::loginui
