/*
 * Supplies EditorExtension's transfer, base fields only, and its class implementation.
 */
#include "engine/core/EditorExtension.h"

#include "engine/core/ClassImplementation.h"

ORVEX_TRANSFER_BASE_FIELDS_ONLY(EditorExtension)
ORVEX_IMPLEMENT_CLASS(EditorExtension)
