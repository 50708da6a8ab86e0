/*
 * Connects the text code to the engine through registrations and function pointers, which start
 * sets and shutdown takes back, so that the frame step and the mesh cache flush are reached from
 * outside only through hooks.
 */
#include "engine/text/TextModule.h"

#include "engine/core/object/ClassRegistry.h"
#include "engine/player/PlayerLoopHooks.h"
#include "engine/serialize/streaming/StreamingHost.h"
#include "engine/text/Font.h"
#include "engine/text/GlyphFrameCounter.h"
#include "engine/text/TextMesh.h"
#include "engine/text/TextMeshGenerator.h"
#include "engine/text/internal/FontFaceSearch.h"
#include "engine/text/internal/TextInternalCalls.h"

namespace Orvex
{
void RegisterTextClasses()
{
    RegisterClassWithCallbacks<Font>(&Font::InitializeClass, nullptr, &Font::CleanupClass);
    RegisterClassWithCallbacks<TextMesh>(&TextMesh::InitializeClass);
}

void TextFrameStep()
{
    AdvanceGlyphFrameCounter();
    TextMeshGenerator::GarbageCollect();
}

void StartBuildingSystemFontIndex()
{
    StartSystemFontIndexBuild();
}

void StartTextModule()
{
    AddModuleClassRegistration(&RegisterTextClasses);
    AddInternalCallTable(GetTextInternalCalls());
    GetPlayerLoopHooks().cleanupFontCache = &TextFrameStep;
    GetStreamingHostHooks().clearTextMeshCache = &TextMeshGenerator::Flush;
}

void ShutdownTextModule()
{
    // The hooks go before the flush and the unregistering, so that the player loop and the
    // streaming host no longer hold a way into the cache while it is emptied.
    GetPlayerLoopHooks().cleanupFontCache = nullptr;
    GetStreamingHostHooks().clearTextMeshCache = nullptr;
    TextMeshGenerator::Flush();
    RemoveInternalCallTable(GetTextInternalCalls());
    RemoveModuleClassRegistration(&RegisterTextClasses);
}

} // namespace Orvex
