#pragma once

// Objects the script-hosting UI tests make natively for their scripts: UI
// game objects and dynamic fonts over installed system font files.

#include "engine/base/Files.h"
#include "engine/core/scene/GameObject.h"
#include "engine/scripting/ScriptingTypes.h"
#include "engine/scripting/bindings/ObjectConversion.h"
#include "engine/text/Font.h"
#include "engine/text/SystemFontFallback.h"
#include "engine/textures/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/engine/TestGameObjects.h"

#include <string>
#include <vector>

namespace Orvex
{
namespace ui_test
{
// A new active game object whose transform is a rect transform, under the parent when given.
inline ScriptingObjectPtr NewScriptUIObject(MonoString* name, ScriptingObjectPtr parent)
{
    GameObject* gameObject = ProduceObject<GameObject>();
    gameObject->Reset();
    gameObject->SetName(ScriptingStringToStdString(name).c_str());
    UI::RectTransform& rect = engine_test::AddNew<UI::RectTransform>(*gameObject);
    if (Transform* parentTransform = ScriptingObjectToObject<Transform>(parent))
        rect.SetParent(parentTransform, kLocalPositionStays);
    gameObject->Activate();
    return ScriptingWrapperFor(gameObject);
}

// A dynamic font over an installed font file (by file name) with its own
// texture, awakened; null when the file is not installed.
inline Font* MakeSystemDynamicFont(const std::string& fileName, int size)
{
    std::vector<std::string> files;
    FindSystemFontFiles(files);
    std::string bytes;
    for (const std::string& path : files)
    {
        if (GetLastPathNameComponent(path) == fileName && ReadFileToString(bytes, path))
            break;
    }
    if (bytes.empty())
        return nullptr;
    Texture2D* texture = ProduceObject<Texture2D>(kMemTexture);
    Font* font = ProduceObject<Font>(kMemFont);
    font->Reset();
    font->SetConvertCase(kFontDynamic);
    font->SetFontSize(size);
    font->SetLineSpacingValue(static_cast<float>(size));
    font->SetCharacterSpacing(1);
    font->SetFontData(std::vector<char>(bytes.begin(), bytes.end()));
    font->SetTexture(texture);
    // Glyph tops are measured from the ascent of the font's own size.
    font->SetAscent(static_cast<float>(size) * 0.76f);
    font->AwakeAfterLoad(kAwakeCreatedOrCloned);
    return font;
}

} // namespace ui_test
} // namespace Orvex
