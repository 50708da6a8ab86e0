#include "cloud/framework/pf/Launcher.h"

#include "cloud/framework/pf/internal/OutsideURL.h"
#include "platform/foundation/SystemURL.h"
#include "platform/views/ModalScreen.h"

namespace pf
{

Launcher::Launcher() : m_impl(new LauncherImpl)
{
}

bool Launcher::openURL(const std::string& url)
{
    // An application of the device that answers the scheme takes it too.
    if (platform::CanOpenURLWithSystem(url) && url.find_first_of(" \t\r\n") == std::string::npos)
        return platform::OpenURLWithSystem(url);
    return internal::openOutside(url);
}

std::string Launcher::programURL(const std::string& scheme, const std::string& variant)
{
    std::string url = scheme;
    if (!variant.empty())
        url += "-" + variant;
    return url + "://open";
}

bool Launcher::canOpenProgram(const std::string& scheme, const std::string& variant)
{
    return platform::CanOpenURLWithSystem(programURL(scheme, variant));
}

void EmailerSender::sendEmail(const std::string& to, const std::string& subject, const std::string& body)
{
    platform::ModalScreenRequest request;
    request.kind = platform::ModalScreenKind::MailComposer;
    request.details = {{"to", to}, {"subject", subject}, {"body", body}, {"html", "1"}};
    platform::PresentModalScreen(request,
                                 [this](const platform::ModalScreenResult& result)
                                 {
                                     const auto error = result.values.find("error");
                                     mailComposeFinished(result.outcome, error != result.values.end());
                                 });
}

void EmailerSender::mailComposeFinished(int result, bool failed)
{
    if (!m_delegate)
        return;
    if (failed)
        m_delegate->onMailFinished(0);
    else
        m_delegate->onMailFinished(result == COMPOSE_SENT ? 1 : 2);
}

} // namespace pf
