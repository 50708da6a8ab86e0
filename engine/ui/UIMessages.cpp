/*
 * Defines the parameterless identifiers of the UI messages; RectTransform sends the dimensions
 * message to the components of a single game object, but broadcasts the removal message through
 * the hierarchy.
 */
#include "engine/ui/UIMessages.h"

namespace Orvex
{
namespace UI
{
const MessageIdentifier kRectTransformDimensionsChange("OnRectTransformDimensionsChange", kMessageNoParameter,
                                                       MessageIdentifier::kSendToScripts);
const MessageIdentifier kRectTransformRemoved("OnRectTransformRemoved", kMessageNoParameter,
                                              MessageIdentifier::kSendToScripts);
const MessageIdentifier kCanvasGroupChanged("OnCanvasGroupChanged", kMessageNoParameter,
                                            MessageIdentifier::kSendToScripts);

} // namespace UI

} // namespace Orvex
