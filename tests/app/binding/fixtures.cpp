/*
 * Gives the binding tests small methods with overloads, reference parameters and patch points,
 * whose results show which one ran and with what.
 */
#include "app/binding/fixtures.h"

#include <fmt/format.h>

namespace qx::Probe {

std::string Plain::Join(int count, const Array<std::string>& rest) {
    // A count of 2 with "a" and "b" gives "2:a,b"; the count is not checked against the array.
    return fmt::format("{}:{}", count, fmt::join(rest.Items(), ","));
}

bool Plain::Divide(int a, int& rest, int b, int& calls) {
    // 7 and 2 leave a rest of 1, so the answer is false.
    rest = Remainder(a, b);
    ++calls;
    return rest == 0;
}

int Plain::Sum(const Engine::Routine& steps) {
    int sum = 0;
    while (steps->MoveNext())
        sum += steps->Current().As<int>();
    return sum;
}

Keeper::Keeper(int saves) : saves(saves) {
    // `saves` means the parameter here, not the field.
    PATCHABLE_CONSTRUCTOR(saves);
}

std::string Keeper::Role() const {
    PATCHABLE();
    return "keeper";
}

int Keeper::Save(int shots) {
    PATCHABLE(shots);
    return saves += shots;
}

int Keeper::Save(int shots, int misses) {
    PATCHABLE(shots, misses);
    // Save(5, 2) adds 3 and returns the new total.
    return saves += shots - misses;
}

bool Keeper::Split(int total, int& half, Vector3& place) {
    PATCHABLE_STATIC(total, half, place);
    // A total of 7 gives 3, and `place` keeps the value it came with.
    half = total / 2;
    return false;
}

}
