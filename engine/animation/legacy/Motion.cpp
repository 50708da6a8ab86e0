/*
 * Generates Motion's abstract-class and base-field transfer code and defines its destructor.
 */
#include "engine/animation/legacy/Motion.h"

#include "engine/core/object/ClassImplementation.h"

namespace Orvex
{
ORVEX_TRANSFER_BASE_FIELDS_ONLY(Motion)
ORVEX_IMPLEMENT_ABSTRACT_CLASS(Motion)

Motion::~Motion() = default;

} // namespace Orvex
