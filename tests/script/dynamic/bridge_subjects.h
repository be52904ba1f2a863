/*
 * Gives scripts members whose results tell which overload, operator or field was reached. Player
 * holds the state that interacts: Score raises its event, then lets a formula, if one is set,
 * decide the result. Overloads and Generics keep no state, and many of their members return text
 * naming the overload or type argument picked.
 */
#pragma once

#include "platform/runtime/runtime.h"

#include <fmt/format.h>

/// Host types for the scripts of the tests to reach.
namespace qx::Bridge {

enum class REFLECT Side { Home = 1, Away = 2, Nobody = -1 };

// A number may stand only on the right: Money(1) + 2 holds 3 cents, but 2 + Money(1) finds no
// operator, since the explicit constructor lets no int turn into Money by itself.
struct REFLECT Money {
    Money() = default;
    explicit Money(int cents) : cents(cents) {}

    void Double() { cents *= 2; }
    Money operator-() const { return Money(-cents); }
    friend Money operator+(Money a, Money b) { return Money(a.cents + b.cents); }
    friend Money operator+(Money a, int b) { return Money(a.cents + b); }
    friend Money operator-(Money a, Money b) { return Money(a.cents - b.cents); }
    friend Money operator-(Money a, int b) { return Money(a.cents - b); }
    explicit operator int() const { return cents; }

    int cents = 0;
};

/// Its operators take Money on the right, while those of Money know nothing of it.
struct REFLECT Bonus {
    friend std::string operator+(Bonus, Money) { return "bonus + money"; }
    friend std::string operator-(Bonus, Money) { return "bonus - money"; }

    int level = 0;
};

class REFLECT Person : public Object {
public:
    static int Hidden() { return 1; }
    std::string Greet() const { return "hello " + name; }

    std::string name;
};

class REFLECT Player : public Person {
public:
    enum class Foot { Left, Right };

    Player() = default;
    explicit Player(std::string playerName) { name = std::move(playerName); }
    Player(std::string playerName, int number) : number(number) { name = std::move(playerName); }

    PROPERTY int Rating() const { return rating; }
    // A negative value throws before the assignment, so the old rating stays; 0 is accepted.
    void Rating(int value) { rating = value >= 0 ? value : throw ArgumentException("negative rating"); }
    PROPERTY int Age() const { return 27; }
    PROPERTY int Broken() const { throw InvalidOperationException("broken getter"); }

    // Listeners run before formula is looked at, so one that replaces it changes this very call.
    // With no formula, goals comes back as it is.
    int Score(int goals) {
        scored.Raise(goals);
        return formula ? formula(goals) : goals;
    }
    // calls is read as well as written, so it needs a starting value: a total of 7 with calls at 2
    // sets half to 3 and calls to 3, and returns false.
    bool Split(int total, OUT int& half, int& calls) const {
        half = total / 2;
        ++calls;
        return total % 2 == 0;
    }
    void Fail() const { throw InvalidOperationException("on purpose"); }
    // pace widens from float, so Stride(1) gives about 0.10000000149 and not 0.1.
    double Stride(double metres) const { return metres * pace; }

    static inline int registered = 11;
    int number = 0;
    float pace = 0.1f;
    std::optional<int> bench;
    Side side = Side::Home;
    Delegate<int(int)> formula;
    Event<void(int)> scored;

private:
    int rating = 50;
};

class REFLECT Overloads {
public:
    static std::string General(const Value&) { return "object"; }
    static std::string General(const std::string&) { return "string"; }
    static std::string Number(float) { return "float"; }
    static std::string Number(int) { return "int"; }
    static std::string Packed(int) { return "int"; }
    static std::string Packed(const std::string&) { return "string"; }
    static std::string Typed(const Ref<Person>&) { return "person"; }
    // The argument is fixed, so the delegate from Incrementer gives "delegate 21".
    static std::string Typed(const Delegate<int(int)>& function) { return fmt::format("delegate {}", function(20)); }
    static std::string Join(const std::string& first, VARIADIC const Array<int>& rest) {
        return fmt::format("{}:{}", first, fmt::join(rest.Items(), ","));
    }
    static Delegate<int(int)> Incrementer() {
        return [](int number) { return number + 1; };
    }
};

class REFLECT Generics {
public:
    template <class T>
    INSTANCES("int; double; std::string") static std::string Name(T) {
        return TypeOf<T>()->Name();
    }
    template <class T>
    INSTANCES("Ref<Person>; Ref<Player>") static std::string Common(T, T) {
        return TypeOf<T>()->Name();
    }
    template <class T>
    INSTANCES("int") static T First(const Array<T>& items) {
        return items[0];
    }

    static std::string Mixed(const std::string&) { return "plain"; }
    static std::string Mixed(bool, const std::string&) { return "other plain"; }
    template <class T>
    INSTANCES("double; int") static std::string Mixed(T, T) {
        return "one " + TypeOf<T>()->Name();
    }
    // A semicolon parts instances and a comma parts the arguments of one, so this is a single
    // instance with T double and U bool; the text names U.
    template <class T, class U>
    INSTANCES("double, bool") static std::string Mixed(T, U, U) {
        return "two " + TypeOf<U>()->Name();
    }
};

}
