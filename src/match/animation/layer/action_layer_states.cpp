/*
 * Tells which kind of movement an animator state belongs to by looking its hash up in fixed
 * tables. Each query passes its own table to Contains, a binary search that is only correct on
 * ascending data, and a compile-time check guards that order. No hash stands in two tables, so at
 * most one of the four queries is true for a state.
 */
#include "match/animation/layer/action_layer_utils.h"

#include <algorithm>
#include <array>

namespace qx {

namespace {

// Hashes of the athletes' animator states, ascending, so that membership is a binary search.
constexpr std::array RunningForwardStates{-2126081963, -2116687635, -2043980724, -248748838, -163471165,
                                          301567428,   407880175,   1727970642,  1747268960, 1867051385};

// The order is that of signed integers, so negative hashes come first. A new hash must be inserted
// at its sorted place, not appended.
constexpr std::array RunningLeftwardStates{-2103039746, -1894883105, -1265742218, -1066777678, -627945567, -12634782,
                                           1546388621,  1575907002,  1714840792,  1756777944,  1822968274};

constexpr std::array RunningRightwardStates{-2090581303, -1382711497, -1045943931, -133607351, -16949419, 531725646,
                                            763830220,   1518350170,  1584052948,  1744047855, 1835672549};

constexpr std::array DribbleForwardStates{
    -2029282087, -1977142939, -1924467332, -1643074152, -1315523910, -1085457784, -934671842, -705005634, -384328434,
    -95566358,   -93274169,   -72165904,   -48233997,   -19454851,   246394889,   279622833,  317459176,  321806559,
    339977414,   410134498,   430984661,   804398873,   1656456266,  1665438800,  1668935293, 1791194381, 2041086111};

template <std::size_t N>
constexpr bool Sorted(const std::array<int, N>& set) {
    return std::is_sorted(set.begin(), set.end());
}

// A table out of order stops the build here; otherwise the search could silently miss hashes that
// are present. A new table needs its own term in this check.
static_assert(Sorted(RunningForwardStates) && Sorted(RunningLeftwardStates) && Sorted(RunningRightwardStates) &&
              Sorted(DribbleForwardStates));

// The size is a template parameter because the tables differ in length. A hash that is in no
// table, such as 0, simply gives false.
template <std::size_t N>
bool Contains(const std::array<int, N>& set, int nameHash) {
    return std::binary_search(set.begin(), set.end(), nameHash);
}

}

bool ActionLayerUtils::IsRunningForward(int nameHash) {
    return Contains(RunningForwardStates, nameHash);
}

bool ActionLayerUtils::IsRunningLeftward(int nameHash) {
    return Contains(RunningLeftwardStates, nameHash);
}

bool ActionLayerUtils::IsRunningRightward(int nameHash) {
    return Contains(RunningRightwardStates, nameHash);
}

bool ActionLayerUtils::IsDribbleForward(int nameHash) {
    return Contains(DribbleForwardStates, nameHash);
}

}
