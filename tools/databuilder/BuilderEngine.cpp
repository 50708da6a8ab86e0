#include "tools/databuilder/BuilderEngine.h"

#include "engine/core/ObjectModelStart.h"

void StartBuilderEngine()
{
    Orvex::StartObjectModel({&RegisterBuilderClasses});
}

void StopBuilderEngine()
{
    Orvex::StopObjectModel();
}
