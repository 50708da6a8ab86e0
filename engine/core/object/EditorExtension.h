#pragma once

#include "engine/core/object/Object.h"

namespace Orvex
{
// Base of game objects, components and named assets.
class EditorExtension : public Object
{
    ORVEX_OBJECT_CLASS(EditorExtension, Object, kEditorExtensionClassID)
public:
    EditorExtension(MemoryLabel label, ObjectCreationMode mode) : Object(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

} // namespace Orvex
