#include "match/manual/choice/manual_operation_processor.h"

#include "match/host/singletons.h"

namespace qx {

Ref<ManualOperationProcessor> ManualOperationProcessor::GetInstance() {
    return ProcessSingleton<ManualOperationProcessor>::Get();
}

void ManualOperationProcessor::CleanManualOperate() {}

Ref<ManualDefenseOperationProcessor> ManualDefenseOperationProcessor::GetInstance() {
    return ProcessSingleton<ManualDefenseOperationProcessor>::Get();
}

void ManualDefenseOperationProcessor::CleanManualOperate() {}

}
