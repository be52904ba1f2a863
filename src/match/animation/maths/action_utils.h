#pragma once

#include "match/animation/maths/random.h"
#include "platform/engine/maths/vector3.h"
#include "platform/runtime/runtime.h"

namespace qx {

class REFLECT ActionUtils {
public:
    /// -1, 0 or 1; within 0.000001 counts as equal, or as zero.
    static int CmpF(float a, float b) { return Sign(a - b); }
    static int Sign(float f);
    /// The nearest whole multiple of the precision, halves to even, and at least the precision itself.
    static float RoundWithMinStep(float number, float precision);
    /// In degrees; turning from +z towards +x is positive.
    static float CalculateRotationAngle(Engine::Vector3 from, Engine::Vector3 to);

    template <class T>
    INSTANCES("int; float; std::string; Value") static T RandomChooseOne(const Array<T>& array) {
        return array[array.Length() == 1 ? 0 : MathUtils::Random::RandomInt(array.Length())];
    }

    /// That many different elements; the array itself when it is none or has no more than that.
    template <class T>
    INSTANCES("int; float; std::string; Value") static Array<T> RandomChooseN(const Array<T>& array, int n) {
        if (!array || n >= array.Length())
            return array;
        const Array<T> chosen(n);
        for (int i = 0; i < array.Length(); ++i)
            if (const int slot = i < n ? i : MathUtils::Random::RandomInt(i + 1); slot < n)
                chosen[slot] = array[i];
        return chosen;
    }

    /// In place.
    template <class T>
    INSTANCES("int; float; std::string; Value") static void Shuffle(const List<T>& list) {
        for (int i = 1; list && i < list.Count(); ++i)
            std::swap(list[i], list[MathUtils::Random::RandomInt(i + 1)]);
    }

    /// A shuffled copy.
    template <class T>
    INSTANCES("int; float; std::string; Value") static Array<T> Shuffle(const Array<T>& array) {
        const List<T> copy(array.Items());
        Shuffle(copy);
        return Array<T>(std::move(copy.Items()));
    }
};

}
