/*
 * Checks reading objects from JSON, cloning them, changing scenes and saving preferences. Most
 * tests use one pair of objects whose components refer to each other, and follow the wake-up calls
 * that a witness component notes in a list shared by all tests. The fixture empties that list
 * first, since it outlives a single test. Scene loads are tried in two ways: at once, and queued
 * until the next frame.
 */
#include "platform/engine/frame/application.h"
#include "platform/engine/scene/scene_manager.h"
#include "platform/engine/system/preferences.h"
#include "scene_fixtures.h"
#include "support/frames.h"

#include <fmt/format.h>

namespace qx::Engine {
namespace {

using namespace Fixtures;
using namespace Testing;
using testing::ElementsAre;
using testing::HasSubstr;

/// Starts with no calls noted, whatever the tests before left.
class Witnessed : public testing::Test {
protected:
    Witnessed() { Witness::calls.clear(); }
};
using Content = Witnessed;
using Scenes = Witnessed;

// The two objects refer to each other in both directions, so a reference may come before its
// target. The child is reached by its id, second, as well as by its name, two.
constexpr const char* pair = R"({"name": "one", "layer": "UI", "components": [
    {"type": "Fixtures.Linked", "number": 7, "side": "Away", "speed": 1.5, "partner": "#second", "marks": ["#one", "#two"],
     "badge": {"text": "captain", "wearer": "#two"},
     "extras": {"plain": 2.5, "typed": {"type": "System.Int32", "value": 3}, "link": {"type": "Engine.Transform", "ref": "#two"}}},
    {"type": "Fixtures.Witness"}],
  "children": [{"name": "two", "id": "second", "components": [
    {"type": "Engine.Transform", "localPosition": [1, 2, 3], "localRotation": [0, 90, 0]},
    {"type": "Fixtures.Linked", "partner": "#one"}, {"type": "Fixtures.Witness"}]}]})";

// Doubled braces are literal ones for fmt, so the pair ends up inside {"objects": [...]}.
const ContentFile pairScene{"pair.vantel", fmt::format(R"({{"objects": [{}]}})", pair)};

TEST_F(Content, ATemplateSleepsAndItsCloneHasItsOwnReferences) {
    const Ref<SceneObject> original = ReadTemplate({"pair.prefab", pair});
    const auto outsider = New<SceneObject>("outsider")->transform();
    // This target lies outside the template, so the clone must keep it as it is, while references
    // to objects inside are turned to their copies.
    original->GetComponent<Linked>()->marks.Add(outsider);
    EXPECT_THAT(Witness::calls, testing::IsEmpty());

    // Cloning a component copies its whole object with the children and gives back the copy's
    // component.
    const Ref<Linked> one = Clone(original->GetComponent<Linked>(), outsider);
    const Ref<Transform> two = one->transform()->Find("two");
    EXPECT_THAT(Witness::calls, ElementsAre("one(Clone).Awake", "one(Clone).OnEnable", "two.Awake", "two.OnEnable"));
    EXPECT_EQ(std::tuple(one->number, one->side, one->Speed(), one->sceneObject()->layer()),
              std::tuple(7, Linked::Side::Away, 1.5f, 5));
    EXPECT_EQ(two->position(), Vector3(1, 2, 3));
    // A turn of 90 degrees about y takes forward to right.
    EXPECT_EQ(two->forward(), Vector3::right());
    // Going to the partner and back ends at the clone, so neither link still leads into the
    // template.
    EXPECT_EQ(one->partner->partner, one);
    EXPECT_THAT(one->marks.Items(), ElementsAre(one->transform(), two, outsider));
    EXPECT_EQ(one->badge->wearer, two->sceneObject());
    EXPECT_EQ(one->extras["link"], Value(two));
    EXPECT_EQ(one->extras["typed"], Value(3));
    // Cloning must not redirect the template's own references either.
    EXPECT_EQ(original->GetComponent<Linked>()->badge->wearer->transform()->parent(), original->transform());
}

TEST_F(Content, AnErrorNamesTheFileAndThePlaceAndLeavesNothing) {
    // The left text is put among the members of a Linked component, the right is a part of the
    // message expected. The entries that begin with "type" close that component and open a second
    // one of another type.
    const std::pair<const char*, const char*> cases[] = {
        {R"("numbr": 1)", "Root/Child: Fixtures.Linked.numbr: Fixtures.Linked has no such member"},
        {R"("number": "1")", "Fixtures.Linked.number: expected a System.Int32"},
        {R"("number": 99999999999)", "Fixtures.Linked.number: 99999999999 is out of the range"},
        {R"("side": "Left")", "Fixtures.Linked.side: \"Left\" is not a member"},
        {R"("marks": ["#Root", "#nobody"])", "Fixtures.Linked.marks[1]: \"#nobody\" names no Engine.Transform"},
        {R"("badge": {"text": 1})", "Fixtures.Linked.badge.text"},
        {R"("type": 1}, {"type": "Nothing")", "Root/Child: there is no type Nothing"},
        {R"("type": 1}, {"type": "Fixtures.Badge")", "is not a component"},
        {R"("number": )", "line 1"},
    };
    for (const auto& [members, message] : cases) {
        const std::string text = fmt::format(
            R"({{"objects": [{{"name": "Root", "children": [{{"name": "Child", "components": [{{"type": "Fixtures.Linked", {}}}]}}]}}]}})",
            members);
        EXPECT_THAT([&] { SceneManager::LoadSceneNow("bad", {"bad.vantel", text}, LoadSceneMode::Single); },
                    testing::ThrowsMessage<ContentException>(
                        testing::AllOf(testing::StartsWith("bad.vantel: "), HasSubstr(message))));
    }
    // Every load above failed midway, and none may leave a half-built object behind.
    EXPECT_TRUE(EngineObject::FindObjectsOfTypeAll(TypeOf<SceneObject>()).IsEmpty());
}

TEST_F(Scenes, LoadNextFrameWakeBeforeStartsAndSpareKeptObjects) {
    const ConsoleCapture console;
    // The source knows one name and answers others with nothing, so loading "missing" is reported
    // on the console in the next frame and does not throw.
    SceneManager::AddSource(
        [](const std::string& name) { return name == "pair" ? std::optional(pairScene) : std::nullopt; });
    const auto kept = New<SceneObject>("kept");
    const auto lost = New<SceneObject>("lost");
    EngineObject::DontDestroyOnLoad(kept->transform());
    SceneManager::LoadScene("missing");
    RunFrames();
    EXPECT_THAT(console.Errors(), ElementsAre(HasSubstr("missing")));

    const auto load = SceneManager::LoadSceneAsync("pair");
    // The old scene lives on until the next frame; after that the reference to its object tests as
    // false, though the variable still exists.
    EXPECT_TRUE(lost && !load->isDone());
    RunFrames();
    EXPECT_TRUE(kept && !lost && load->isDone());
    // Cuts off whatever was noted after the first six calls. Both objects are awake and enabled
    // before either one starts.
    Witness::calls.resize(6);
    EXPECT_THAT(Witness::calls,
                ElementsAre("one.Awake", "one.OnEnable", "two.Awake", "two.OnEnable", "one.Start", "two.Start"));
    SceneManager::LoadScene("pair", LoadSceneMode::Additive);
    RunFrames();
    EXPECT_EQ(SceneManager::sceneCount(), 2);
}

// The coroutine's frame holds the reference it was given, and as the loop has no end, the
// component stays referenced until the routine itself is dropped.
Routine Forever(Ref<Linked>) {
    for (;;)
        co_yield nullptr;
}

TEST_F(Scenes, CyclesDoNotOutliveTheirScene) {
    const auto liveAfter = [](int loads) {
        for (int i = 0; i < loads; ++i) {
            SceneManager::LoadSceneNow("pair", pairScene, LoadSceneMode::Single);
            const auto linked = SceneObject::Find("one")->GetComponent<Linked>();
            linked->Entangle();
            linked->StartRoutine(Forever(linked));
            // Like the routine above, the waiting call holds a reference to the very component it
            // belongs to, and it is not due within the two frames.
            linked->InvokeLater([linked] {}, 1000);
            RunFrames(2);
        }
        return Object::LiveCount();
    };
    // Two loads bring the count to its steady level. If one object were left over per load, the
    // next 98 would raise it by 98.
    const int64_t afterTwo = liveAfter(2);
    EXPECT_EQ(liveAfter(98), afterTwo);
}

TEST(Preferences, AreReadFromAndSavedToTheirFile) {
    // It ends the process's own life, which the tests after it still need.
    Testing::InOwnProcess([&] {
        const std::string path = Application::persistentDataPath() + "/preferences.json";
        // The file has to be there before the first question to the preferences.
        WriteFile(path, R"({"volume": 1.0, "water": 3})");
        EXPECT_EQ(Preferences::GetFloat("volume", -1), 1);
        // The value is a number, so asking for a string gives the default.
        EXPECT_EQ(Preferences::GetString("water", "other kind"), "other kind");
        Preferences::SetString("name", "球");
        Preferences::DeleteKey("water");
        Application::Terminate();
        // The untouched 1.0 keeps its decimal, the deleted key is gone and the new one comes last.
        EXPECT_EQ(ReadFile(path), R"({"volume":1.0,"name":"球"})");
    });
}

}
}
