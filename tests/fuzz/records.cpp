// Record access over bytes that scripts supply: every record type's GetRootAs<Name> over the bytes, and of each that
// accepts them every property and every element of every vector, through the type registry as the scripts reach them.
#include "fuzz.h"
#include "match_records.h"
#include "platform/runtime/reflection/registry.h"

using namespace qx;

namespace {

constexpr int maxDepth = 8;
/// Elements read of each vector, and one index beyond what it holds.
constexpr int maxElements = 4;

bool IsRecord(const Type* type) {
    return type && type->FullName().starts_with("CoreGame.Entity.") && type->IsValueType() && !type->IsEnum();
}

/// The record types that have a root reader, in the registry's order.
std::vector<std::pair<const Type*, const Method*>> RootReaders() {
    std::vector<std::pair<const Type*, const Method*>> readers;
    for (const Type* type : Registry::AllTypes())
        if (IsRecord(type))
            for (const Method* method : type->AllMethods())
                if (method->Name() == "GetRootAs" + type->Name() && method->Parameters().size() == 1)
                    readers.emplace_back(type, method);
    return readers;
}

void Walk(Value& record, int depth);

void Follow(Value result, int depth) {
    if (IsRecord(result.GetType()))
        Walk(result, depth + 1);
}

/// Reads every property, and the elements of every vector accessor, which takes the element's index.
void Walk(Value& record, int depth) {
    if (depth > maxDepth)
        return;
    for (const Method* method : record.GetType()->AllMethods()) {
        if (method->IsStatic() || !method->ReturnType())
            continue;
        const auto parameters = method->Parameters();
        if (parameters.empty()) {
            Fuzzing::Refusable([&] { Follow(method->Invoke(record, {}), depth); });
        } else if (parameters.size() == 1 && parameters[0].type == TypeOf<int>()) {
            for (const int index : {0, 1, 2, maxElements - 1, -1}) {
                Value argument = index;
                Fuzzing::Refusable([&] { Follow(method->Invoke(record, std::span(&argument, 1)), depth); });
            }
        }
    }
}

}

QX_FUZZ_TARGET {
    static const auto readers = RootReaders();
    if (readers.empty())
        __builtin_trap();
    for (const auto& [type, reader] : readers) {
        Value buffer = Value::From(FlatBuffers::ByteBuffer(std::span(data, size)));
        Fuzzing::Refusable([&] {
            Value record = reader->InvokeStatic(std::span(&buffer, 1));
            Walk(record, 0);
        });
    }
    return 0;
}
