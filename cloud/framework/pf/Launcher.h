#pragma once

// Opens URLs outside the application, tells whether another application
// answers a URL scheme, and composes mail through the system's composer.

#include "cloud/framework/lang/Object.h"

#include <cstdint>
#include <string>

namespace pf
{

// Receives how a mail composer ended: 0 the composer failed, 1 sent,
// 2 not sent (cancelled, saved as a draft, failed without an error).
class LauncherDelegate
{
public:
    virtual void onMailFinished(int32_t result) = 0;

protected:
    ~LauncherDelegate() = default;
};

// Shows the mail composer and reports its end to the delegate.
class EmailerSender
{
public:
    // How the composer ended, as the composer reports it.
    enum ComposeResult
    {
        COMPOSE_CANCELLED = 0,
        COMPOSE_SAVED = 1,
        COMPOSE_SENT = 2,
        COMPOSE_FAILED = 3,
    };

    void setDelegate(LauncherDelegate* delegate) { m_delegate = delegate; }
    void sendEmail(const std::string& to, const std::string& subject, const std::string& body);
    // The composer's end; `failed` when it handed over an error.
    void mailComposeFinished(int result, bool failed);

private:
    LauncherDelegate* m_delegate = nullptr;
};

class Launcher : public lang::Object
{
public:
    class LauncherImpl : public lang::Object
    {
    public:
        EmailerSender sender;
    };

    Launcher();

    // True when the system opened it. Only web and mail links, and the
    // addresses of other applications that answer their scheme, leave the
    // application here.
    bool openURL(const std::string& url);
    bool canOpenProgram(const std::string& scheme, const std::string& variant);
    // "scheme[-variant]://open"
    static std::string programURL(const std::string& scheme, const std::string& variant);

    EmailerSender& emailer() { return m_impl->sender; }

private:
    lang::Ptr<LauncherImpl> m_impl;
};

} // namespace pf
