/*
 * Transfers a text asset's two strings after its base's fields, and passes new text through
 * TextAssetStoredText before storing it.
 */
#include "engine/scripting/TextAsset.h"

#include "engine/core/object/ClassImplementation.h"
#include "engine/scripting/TextAssetText.h"

namespace Orvex
{
template <class TransferFunction>
void TextAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Script, "m_Script", kMetaInternalField);
    transfer.Transfer(m_PathName, "m_PathName", kMetaInternalField);
}

ORVEX_IMPLEMENT_CLASS(TextAsset)

bool TextAsset::SetScript(const std::string& text, bool force)
{
    m_Script = TextAssetStoredText(text, force);
    return true;
}

const std::string& TextAsset::GetScriptClassName() const
{
    // Static because a reference is returned, which must outlive the call.
    static const std::string kNone;
    return kNone;
}

} // namespace Orvex
