#pragma once

// An asset that carries a text: loaded from the data files or built in. The
// base of the script asset and of the shader asset.

#include "engine/core/object/NamedObject.h"

#include <string>

namespace Orvex
{
class TextAsset : public NamedObject
{
    ORVEX_OBJECT_CLASS(TextAsset, NamedObject, kTextAssetClassID)
public:
    TextAsset(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // Stores the text; unless forced, a text scripts cannot read (not valid
    // UTF-8) keeps only its bytes up to 126.
    virtual bool SetScript(const std::string& text, bool force);
    bool SetScriptText(const std::string& text) { return SetScript(text, false); }
    // Stores the text unchanged (the shader asset's source).
    void AssignScript(const std::string& text) { m_Script = text; }
    virtual const std::string& GetScriptClassName() const;

    const std::string& GetScript() const { return m_Script; }
    const std::string& GetPathName() const { return m_PathName; }
    void SetPathName(const std::string& path) { m_PathName = path; }

private:
    std::string m_PathName;
    std::string m_Script;
};

} // namespace Orvex
