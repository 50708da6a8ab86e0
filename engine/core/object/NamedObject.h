/*
 * Gives an object a stored name in place of the empty one Object answers by default: GetName reads
 * the private SharedString, SetName replaces it, and the class macro declares the identity and
 * transfer overrides.
 */
#pragma once

#include "engine/core/object/EditorExtension.h"
#include "engine/core/object/SharedString.h"

namespace Orvex
{
// Base of every named asset (meshes, textures, materials, fonts...).
class NamedObject : public EditorExtension
{
    ORVEX_OBJECT_CLASS(NamedObject, EditorExtension, kNamedObjectClassID)
public:
    NamedObject(MemoryLabel label, ObjectCreationMode mode) : EditorExtension(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    const char* GetName() const override { return m_Name.c_str(); }
    void SetName(const char* name) override;

private:
    SharedString m_Name;
};

} // namespace Orvex
