#include "tools/databuilder/BuilderEngine.h"

#include "engine/core/ObjectModelStart.h"

namespace Orvex
{
void StartBuilderEngine()
{
    Orvex::StartObjectModel({&RegisterBuilderClasses});
}

void StopBuilderEngine()
{
    Orvex::StopObjectModel();
}

} // namespace Orvex
