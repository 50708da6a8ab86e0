/*
 * Produces the serialized bytes of a new entry for a list in a script component. The path is first
 * resolved to the entry class by walking the script's field commands, then an instance of that
 * class is created, constructed and written to the caller's buffer. The component only supplies
 * its script class and is not changed.
 */
#include "tools/databuilder/scripting/internal/BuilderListEntries.h"

#include "engine/core/object/ClassIDs.h"
#include "engine/core/object/Object.h"
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/scripting/behaviour/MonoBehaviour.h"
#include "engine/scripting/serialization/ScriptFieldCommands.h"
#include "engine/scripting/serialization/ScriptFieldTransfer.h"
#include "engine/transfer/BinaryWriteTransfer.h"
#include "engine/transfer/CacheWriter.h"

namespace Orvex
{
namespace
{
// Searches one level of a flat command array in which each command is followed by all its
// descendants. The step jumps over them: from a command at 0 with a childCount of 2, the next
// sibling is at 3. A nested field of the same name is thus not mistaken for one of this level.
const ScriptFieldCommand* FindCommand(const ScriptFieldCommand* begin, const ScriptFieldCommand* end,
                                      const std::string& name)
{
    for (const ScriptFieldCommand* command = begin; command < end; command += 1 + command->childCount)
    {
        if (command->name != nullptr && name == command->name)
            return command;
    }
    return nullptr;
}

bool IsListOfClasses(const ScriptFieldCommand& command)
{
    return command.kind == ScriptFieldKind::Array && command.elementKind == ScriptFieldKind::NestedClass &&
           command.elementClass != nullptr;
}

// The class of the entries of the list at the path, walking nested classes
// and the entries of lists on the way; null when there is none.
ScriptingClassPtr EntryClassOf(ScriptingClassPtr klass, const std::string& listPath)
{
    ScriptFieldCommandList commands;
    BuildScriptFieldCommands(klass, kScriptFieldKeyWrite, 0, commands, true);
    const ScriptFieldCommand* begin = commands.data();
    const ScriptFieldCommand* end = begin + commands.size();
    std::size_t start = 0;
    while (true)
    {
        // For "rows.cells" the first round looks up "rows" and the second "cells". In the last
        // round `dot` is npos, and the oversized length simply makes substr run to the end of the
        // path.
        const std::size_t dot = listPath.find('.', start);
        const ScriptFieldCommand* command = FindCommand(begin, end, listPath.substr(start, dot - start));
        if (command == nullptr)
            return nullptr;
        // The last name must be a list of classes; a plain nested class is accepted only on the
        // way there.
        if (dot == std::string::npos)
            return IsListOfClasses(*command) ? command->elementClass : nullptr;
        if (command->kind != ScriptFieldKind::NestedClass && !IsListOfClasses(*command))
            return nullptr;
        // Narrows the search to the children of the field just found, which stand directly behind
        // it.
        begin = command + 1;
        end = begin + command->childCount;
        start = dot + 1;
    }
}
} // namespace

bool FreshListEntryForBuilder(const Object& component, const std::string& listPath, std::vector<std::uint8_t>& entry)
{
    if (!component.IsDerivedFrom(kMonoBehaviourClassID))
        return false;
    const ScriptingClassPtr klass = static_cast<const MonoBehaviour&>(component).GetScriptClass();
    const ScriptingClassPtr entryClass = klass != nullptr ? EntryClassOf(klass, listPath) : nullptr;
    if (entryClass == nullptr)
        return false;
    // The entry class's constructor runs, so its field initialisers hold.
    ScriptingObjectPtr fresh = ScriptingInstantiateObject(entryClass);
    if (fresh == nullptr)
        return false;
    ScriptingRunDefaultConstructor(fresh);
    // Cleared only once an instance exists, so the refusals above leave the caller's buffer as it
    // was. If the write itself fails, the buffer's content is not to be used.
    entry.clear();
    MemoryCacheWriter writer(entry);
    BinaryWriteTransfer transfer;
    transfer.GetCursor().Begin(writer);
    TransferScriptFields(transfer, fresh, entryClass, nullptr);
    return transfer.GetCursor().Complete();
}

} // namespace Orvex
