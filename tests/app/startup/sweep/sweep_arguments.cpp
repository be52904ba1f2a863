/*
 * Turns parameter types into the harness's text codes, drawing its choices from one seeded
 * generator, so the same seed and order of calls give the same codes. NoteKept feeds the lists
 * that Instance picks from, and Fitting, Unfitting and Receiver all go through Instance. Without a
 * matching instance, Fitting falls back on a code made from the type alone.
 */
#include "app/startup/sweep/sweep_arguments.h"

#include "app/startup/sweep/sweep_targets.h"

namespace qx::Testing {

SweepArguments::SweepArguments(uint32_t seed, int oddCount, std::vector<const Type*> types)
    : random(seed), oddCount(oddCount), types(std::move(types)) {}

void SweepArguments::NoteKept(const Type* type) {
    // A type is listed once, at its first instance, so AnyOf weighs types evenly, however many
    // instances each has.
    if (keptCounts[type]++ == 0)
        keptTypes.push_back(type);
}

std::string SweepArguments::Fitting(const Type* type) {
    if (!type)
        return "o1";
    if (type->IsDelegate())
        return "ffunction";
    if (type == TypeOf<Type>() && !types.empty())
        return "t" + ScriptPath(*AnyOf(types));
    if (std::string instance = Instance(type); !instance.empty())
        return instance;
    switch (type->Kind()) {
    case TypeKind::Primitive:
        return type->PrimitiveKind() == ValueKind::Boolean ? "fbool"
               : type->PrimitiveKind() == ValueKind::Char  ? "ftext"
                                                           : "fnumber";
    case TypeKind::String:
        return "ftext";
    case TypeKind::Enum:
        return "fnumber";
    case TypeKind::Struct:
    case TypeKind::Nullable:
        return "d" + ScriptPath(*type);
    default:
        return Chance(0.5) ? "ftable" : "o1";
    }
}

std::string SweepArguments::Unfitting() {
    if (!keptTypes.empty() && Chance(0.3))
        return Instance(AnyOf(keptTypes));
    // Odd values count from 1, and the distribution needs oddCount to be at least 1.
    return "o" + std::to_string(std::uniform_int_distribution(1, oddCount)(random));
}

std::string SweepArguments::Instance(const Type* type) {
    const std::vector<const Type*>& candidates = KeptAssignableTo(type);
    if (candidates.empty())
        return "";
    const Type* kept = AnyOf(candidates);
    // Instances count from 0 within their type: three kept ones give "#0" to "#2".
    return "i" + kept->FullName() + "#" +
           std::to_string(std::uniform_int_distribution(0, keptCounts[kept] - 1)(random));
}

std::string SweepArguments::Receiver(const Type* type) {
    std::string instance = Instance(type);
    if (instance.empty() && (type->IsValueType() || type == TypeOf<Type>()))
        return Fitting(type);
    return instance;
}

std::string SweepArguments::KeyOf(const Type* type) {
    if (!type || type->IsPrimitive() || type->Kind() == TypeKind::String || type->ContainsGenericParameters())
        return "";
    return type->FullName();
}

const std::vector<const Type*>& SweepArguments::KeptAssignableTo(const Type* type) {
    // `seen` is how many of keptTypes this entry has tested, which holds because that list only
    // grows at its end: with 5 seen of 7, just indexes 5 and 6 are tested.
    auto& [seen, candidates] = assignable[type];
    for (; seen < keptTypes.size(); ++seen)
        if (type->IsAssignableFrom(keptTypes[seen]))
            candidates.push_back(keptTypes[seen]);
    return candidates;
}

}
