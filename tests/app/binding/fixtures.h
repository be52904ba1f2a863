#pragma once

#include "app/binding/lua_function.h"
#include "platform/engine/maths/vector3.h"
#include "platform/engine/scene/routine.h"
#include "platform/runtime/patch.h"

namespace qx::Probe {

using Engine::Vector3;

enum class REFLECT Side { Home = 1, Away = 2 };

/// Too large to travel inside its userdata.
struct REFLECT Card {
    std::string title;
    int rank = 0;
    void Promote() { ++rank; }
};

class REFLECT Record : public Object {
public:
    int x = 0;
    Vector3 place{7, 8, 9};
    Side side = Side::Home;
    List<int> scores;
    Dictionary<std::string, float> weights;
    Ref<Record> next;
};

/// Reached by the rules for classes without a wrapper.
class REFLECT Plain : public Object {
public:
    enum class Mode { Slow, Fast };
    using Filter = Delegate<int(int)>;

    Plain() = default;
    explicit Plain(int number) : number(number) {}

    static constexpr int Limit = 11;
    static inline int shared = 0;
    int number = 0;
    Vector3 place;
    Filter filter;
    Array<int> slots{1, 2, 3};
    Event<void(int)> Scored;
    static inline Event<void()> Whistled;

    PROPERTY int Twice() const { return number * 2; }
    void Twice(int value) { number = value / 2; }
    int get_Item(int index) const { return slots[index]; }
    void set_Item(int index, int value) { slots[index] = value; }
    void Score(int points) const { Scored.Raise(points); }
    static void Whistle() { Whistled.Raise(); }

    static std::string Pick(int) { return "int"; }
    static std::string Pick(const std::string&) { return "text"; }
    static std::string Pick(Side) { return "side"; }
    static std::string Pick(int64_t, bool) { return "long"; }
    static std::string First(const Value&) { return "any"; }
    static std::string First(int) { return "int"; }
    static int Scale(int value, int factor = 10) { return value * factor; }
    static std::string Join(int count, VARIADIC const Array<std::string>& rest);
    static bool Divide(int a, OUT int& rest, int b, int& calls);
    static void Lift(Vector3& point) { point.y += 1; }
    static Card Deal(const std::string& title) { return {title}; }
    static Value Echo(const Value& value) { return value; }
    static std::string KindOf(const Value& value) { return value.IsNull() ? "null" : value.GetType()->Name(); }
    static int64_t Next(int64_t value) { return value + 1; }
    static uint64_t Largest() { return UINT64_MAX; }
    static Bytes Reverse(const Bytes& bytes) { return Bytes({bytes.Items().rbegin(), bytes.Items().rend()}); }
    static Ref<Record> Keep(const Ref<Record>& record) { return record; }
    static int Apply(const Filter& callback, int before, int after) { return callback(before) * 100 + after; }
    static int Sum(const Engine::Routine& steps);
    static void Take(const Ref<IDisposable>&) {}
    static void Fail() { throw KeyNotFoundException("no such athlete"); }

private:
    int secret = 42;
    int Whisper() const { return secret; }
};

class REFLECT Derived : public Plain {};

class REFLECT WRAPPED Wrapped : public Object {
public:
    explicit Wrapped(int number) : number(number) {}

    int number;
    Event<void(int)> Scored;

    int Add(int other) const { return number + other; }
    int Read(const Ref<Wrapped>& other) const { return other ? other->number : -1; }
    static float Length(Vector3 vector) { return vector.magnitude(); }
    static int Pick(int) { return 1; }
    static int Pick(bool) { return 2; }
};

/// Counts its living instances, so that a test sees when one is destroyed.
class REFLECT Mortal : public Object {
public:
    Mortal() { ++living; }
    ~Mortal() override { --living; }

    static inline int living = 0;

    /// Calls the function, and gives how many are alive after it.
    int LivingAfter(const Plain::Filter& callback) const {
        callback(0);
        return living;
    }
    /// The same for the function in `whenRead`, as a property.
    PROPERTY int LivingWhenRead() const { return LivingAfter(whenRead); }

    Plain::Filter whenRead;
};

class REFLECT Extensions {
public:
    EXTENSION static int Tripled(const Ref<Plain>& plain) { return plain->number * 3; }
};

class REFLECT Player : public Object {
public:
    virtual std::string Role() const { return "player"; }
};

class REFLECT PATCHED Keeper : public Player {
public:
    explicit Keeper(int saves);

    int saves;

    std::string Role() const override;
    int Save(int shots);
    int Save(int shots, int misses);
    static bool Split(int total, OUT int& half, Vector3& place);
};

}
