/*
 * Declares small marked types that the runtime tests construct, call and look up by name. Tests
 * check the defaults, the returned texts, the order of constructors and overloads and the number
 * of nested types, so a change here shows up there. In the methods of Referee the slot is
 * consulted before the ordinary work, and a patch stands in for that work.
 */
#pragma once

#include "platform/runtime/patch.h"
#include "platform/runtime/runtime.h"

namespace qx::Fixtures {

enum class REFLECT Foot : int16_t { Left = 1, Right = 2 };

// Must stay an aggregate with goals before scorer: operator+, Best() and the tests fill it by
// position.
struct REFLECT Score {
    int goals = 0;
    std::string scorer;

    void AddGoal() { ++goals; }
    friend Score operator+(const Score& a, int more) { return {a.goals + more, a.scorer}; }
    explicit operator int() const { return goals; }
};

class REFLECT INamed {
public:
    virtual ~INamed() = default;
    PROPERTY virtual std::string Title() const = 0;
};

class REFLECT Person : public Object, public INamed {
public:
    // Together with Greeting it makes the two nested types that a test counts.
    enum class Mood { Calm, Angry };
    using Greeting = Delegate<std::string(int)>;

    static constexpr int Oldest = 120;
    int age = 0;
    Event<void(int)> Aged;

    std::string Title() const override { return "person"; }
    virtual std::string Greet() const { return "hello"; }
    static int Count() { return 1; }

private:
    [[maybe_unused]] int secret = 7;
    // Cannot be copied, and a lookup gives null for it even when private members are asked for.
    std::unique_ptr<int> notForScripts;
    std::vector<int> tallies{1, 2};
    std::unordered_map<std::string, int> scores{{"goals", 3}};
    Weak<Person> mentor;
};

class REFLECT Player final : public Person {
public:
    Player() = default;
    // Second in declaration order, so a test reaches it as constructors[1]. Given a name alone,
    // foot is Right, not the Left that the default constructor leaves.
    explicit Player(std::string name, Foot foot = Foot::Right) : foot(foot), name(std::move(name)) {}

    Foot foot = Foot::Left;
    List<int> shirts;

    PROPERTY std::string Name() const { return name; }
    void Name(std::string value) { name = std::move(value); }
    std::string Greet() const override { return "hi"; }
    // half is only written, calls is read and written: 9 with calls at 4 gives half 4, calls 5 and
    // false.
    bool Split(int whole, OUT int& half, int& calls) const {
        half = whole / 2;
        ++calls;
        return whole % 2 == 0;
    }
    static int CountPresent(const Array<std::optional<std::string>>& texts) {
        return static_cast<int>(
            std::ranges::count_if(texts.Items(), [](const auto& text) { return text.has_value(); }));
    }
    template <class T>
    INSTANCES("int; std::string") static T FirstOf(const Array<T>& items) {
        return items[0];
    }

private:
    std::string name;
};

class REFLECT Trainer : public Object {
public:
    virtual std::string Drill() const { return "laps"; }
    std::string Drill(int minutes) const { return std::to_string(minutes) + " minutes"; }
    static int Sessions() { return 3; }
    static int Sessions(int weeks) { return weeks * 3; }
};

/// Its own Drill and Sessions hide the base's others, in C++ only.
class REFLECT KeeperTrainer final : public Trainer {
public:
    std::string Drill() const override { return "dives"; }
    static int Sessions(bool) { return 0; }

    VALUE static const Score& Best() {
        static const Score best{9, "Ada"};
        return best;
    }
    VALUE NAMED("current") static Ref<KeeperTrainer> Current() { return appointed; }
    static void Appoint(const Ref<KeeperTrainer>& trainer) { appointed = trainer; }

private:
    // Keeps the trainer alive until Appoint() is given another or null.
    static inline Ref<KeeperTrainer> appointed;
};

class REFLECT PATCHED Referee final : public Object {
public:
    Referee() { PATCHABLE_CONSTRUCTOR(); }
    explicit Referee(int given) {
        PATCHABLE_CONSTRUCTOR(given);
        cards = given;
    }

    int cards = 0;

    void Whistle() {
        PATCHABLE();
        ++cards;
    }
    std::string Judge(int minute) const {
        PATCHABLE(minute);
        return "play on";
    }
    // A patch gets the object first, so foul is args[1] and severity args[2]; what it stores there
    // reaches the caller.
    std::optional<std::string> Judge(const std::string& foul, OUT int& severity) const {
        PATCHABLE(foul, severity);
        severity = 1;
        return "warning";
    }
    PROPERTY static Ref<Person> Chief() {
        PATCHABLE_STATIC();
        return nullptr;
    }
};

/// Declares no constructor: the one that the compiler writes has a slot all the same.
class REFLECT PATCHED Linesman : public Object {
public:
    int flags = 1;
};

/// Declares none either, and comes after its base.
class REFLECT PATCHED AssistantLinesman final : public Linesman {
public:
    int offsides = 2;
};

/// Declares the constructor that its base does not.
class REFLECT PATCHED ChiefLinesman final : public Linesman {
public:
    ChiefLinesman() { PATCHABLE_CONSTRUCTOR(); }
};

/// Its one constructor takes no arguments, and consults its slot itself.
class REFLECT PATCHED FourthOfficial final : public Object {
public:
    FourthOfficial() {
        // The patch runs after the rest of this body although the line comes first: it finds
        // boards at 1.
        PATCHABLE_CONSTRUCTOR();
        boards = 1;
    }

    int boards = 0;
};

}
