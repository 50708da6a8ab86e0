/*
 * Finishes a presented screen at once or keeps its callback in g_Open until CloseModalScreen ends
 * it. The last screen presented is the first closed.
 */
#include "platform/views/ModalScreen.h"

#include <utility>
#include <vector>

namespace platform
{

namespace
{

ModalScreenResponder g_Responder;
std::vector<ModalScreenFinished> g_Open;

} // namespace

void SetModalScreenResponder(ModalScreenResponder responder)
{
    g_Responder = std::move(responder);
}

void PresentModalScreen(const ModalScreenRequest& request, ModalScreenFinished finished)
{
    ModalScreenResult result;
    const bool closeNow = g_Responder ? g_Responder(request, result) : true;
    if (!closeNow)
    {
        // An empty callback is stored too, so the count stays right.
        g_Open.push_back(std::move(finished));
        return;
    }
    if (finished)
        finished(result);
}

bool CloseModalScreen(const ModalScreenResult& result)
{
    if (g_Open.empty())
        return false;
    // Taken off the stack before it runs, so the callback may present or close another screen.
    ModalScreenFinished finished = std::move(g_Open.back());
    g_Open.pop_back();
    if (finished)
        finished(result);
    return true;
}

int OpenModalScreenCount()
{
    return static_cast<int>(g_Open.size());
}

} // namespace platform
