/*
 * Fuzzes canvas components through reflection: it builds random panels, then sets random fields
 * and calls random methods with random arguments. Listeners on the components' events do the same,
 * so a call can start further calls or destroy objects while an event is being delivered. All
 * picks come from one list of objects, which is filled anew for each panel. After the last panel a
 * plain box must still be drawn and hit.
 */
#pragma once

#include "canvas_fixture.h"
#include "platform/engine/canvas/widgets/selectable.h"
#include "platform/runtime/convert.h"

#include <random>

namespace qx::Engine::UI {

/// Uses the public members of the components at random, as a careless script would, also from inside listeners.
class CanvasMisuse : public CanvasFixture {
protected:
    /// Builds panels of the components with these script paths and misuses them; the canvas must still work afterwards.
    void Misuse(const std::vector<std::string>& types) {
        for (int round = 0; round < 60; ++round) {
            const Ref<SceneObject> panel = BuildPanel(types);
            for (int frame = 0; frame < 10; ++frame) {
                for (int call = 0; call < 40; ++call)
                    Meddle();
                Input::InjectText("a😀");
                Key(AnyOf(std::array{KeyCode::Backspace, KeyCode::Delete, KeyCode::LeftArrow, KeyCode::Return}));
                frame % 2 ? Tap(AnyPoint()) : Swipe({AnyPoint(), AnyPoint(), AnyPoint()});
            }
            Shot();
            EngineObject::DestroyImmediate(panel);
            // Random calls may have moved objects out of the panel, and those outlive its
            // destruction.
            for (const Ref<Object>& object : known)
                EngineObject::DestroyImmediate(TryCast<SceneObject>(object));
        }
        // Errors logged during the misuse are accepted, but one logged by the checks below still
        // fails the test.
        expectedErrors = static_cast<int>(console.Errors().size());
        const auto box = Box({300, 200, 100, 100}, Color::green());
        EXPECT_EQ(ColorsAt({{350, 250}}), "g");
        EXPECT_EQ(GraphicRaycaster::RaycastAll({350, 250}).at(0).sceneObject, box->sceneObject());
    }

private:
    template <class Items>
    std::ranges::range_value_t<Items> AnyOf(const Items& items) {
        // The items must not be empty, as the remainder by a size of zero is undefined.
        return items[random() % std::size(items)];
    }
    float AnyNumber() {
        return AnyOf(std::array{0.f, 1.f, 2.f, 3.f, -1.f, 0.5f, 30.f, 100.f, 3e38f, -3e38f, NAN, INFINITY});
    }
    // From 0 to 119 on both axes, which matches the panel of 120 by 120 and stays clear of the box
    // checked at the end.
    Vector2 AnyPoint() { return Vector2(random() % 120, random() % 120); }

    Value AnyValue(const Type* type) {
        if (type == TypeOf<float>())
            return AnyNumber();
        // Enums are made from numbers too, so they can get values that have no name, such as -1.
        if (type == TypeOf<int>() || type == TypeOf<bool>() || type->IsEnum())
            return Convert::ChangeType(Truncate(AnyNumber()), type);
        if (type == TypeOf<Vector2>())
            return random() % 2 ? AnyPoint() : Vector2(AnyNumber(), AnyNumber());
        if (type == TypeOf<std::string>())
            return std::string(AnyOf(std::array{"", "-1.5", "a😀\nb <b>中文", "<quad size=9 /> a long line of words"}));
        // Matches PointerEventData and also its base types, so a parameter of a general type gets
        // an event record.
        if (type->IsAssignableFrom(TypeOf<PointerEventData>()))
            return New<PointerEventData>(events);
        // Picks blindly up to 30 times until an object fits. If none does, the default value of
        // the type is passed.
        for (int attempt = 0; attempt < 30 && !type->IsValueType(); ++attempt)
            if (const Ref<Object> object = AnyOf(known); type->IsInstanceOfType(object))
                return object;
        return type->DefaultValue();
    }

    void Meddle() {
        const Type* chosen = AnyOf(known)->GetType();
        Value self = AnyValue(chosen);
        try {
            for (const Field& field : chosen->Members().fields)
                if (!field.IsReadOnly() && !field.type->IsSubclassOf(TypeOf<ListenerEventBase>()) && random() % 4 == 0)
                    field.Set(self, AnyValue(field.type));
            std::vector<const Method*> methods = chosen->AllMethods();
            // Drops the methods declared in the base classes of Behaviour and keeps those of
            // Behaviour itself and of the types below it.
            std::erase_if(methods, [](const Method* method) {
                return TypeOf<Behaviour>()->IsSubclassOf(method->DeclaringType());
            });
            const Method* method = AnyOf(methods);
            std::vector<Value> args;
            for (const Parameter& parameter : method->Parameters())
                args.push_back(AnyValue(parameter.type));
            method->Invoke(self, args);
        } catch (const Exception&) {
            // An exception is a fair answer to a senseless call, so the run goes on. Nested calls
            // from listeners each catch their own.
            return;
        }
    }

    /// Has each event of the component meddle, and now and then destroy something.
    void Listen(const Ref<Component>& component) {
        // Takes any arguments, so one lambda fits every event type. Seven times in eight it
        // meddles, otherwise it destroys the pick if that is a scene object.
        const auto meddle = [this](auto&&...) {
            random() % 8 ? Meddle() : EngineObject::DestroyImmediate(TryCast<SceneObject>(AnyOf(known)));
        };
        Value self = component;
        for (const Field& field : component->GetType()->Members().fields) {
            const Ref<Object> event = field.Get(self).AsObject();
            // A cast to the wrong event type gives null and is skipped, so each field gets at most
            // the listener that fits it.
            const auto listenTo = [&](const auto& typed) { typed ? typed->AddListener(meddle) : void(); };
            listenTo(TryCast<ListenerEvent>(event));
            listenTo(TryCast<BoolEvent>(event));
            listenTo(TryCast<IntEvent>(event));
            listenTo(TryCast<StringEvent>(event));
            listenTo(TryCast<Vector2Event>(event));
        }
    }

    Ref<SceneObject> BuildPanel(const std::vector<std::string>& types) {
        std::vector<Ref<RectTransform>> rects{Add({0, 0, 120, 120})};
        known.clear();
        for (int count = 0; count < 8; ++count) {
            // The parent is any earlier box or the root, so the depth of the tree varies.
            const Ref<RectTransform> rect =
                rects.emplace_back(Box({AnyPoint() / 8, AnyPoint()}, Color::white(), AnyOf(rects))->rectTransform());
            // Comes before the components, because their listeners pick from known, which must not
            // be empty by then. The root is never added, so it can't be picked.
            known.insert(known.end(), {rect, rect->sceneObject()});
            for (int added = 0; added < 2; ++added) {
                const Ref<Component> component = rect->sceneObject()->AddComponent(Type::GetType(AnyOf(types)));
                Listen(component);
                known.push_back(component);
            }
            known.push_back(rect->GetComponent<Image>());
        }
        return rects.front()->sceneObject();
    }

    // The fixed seed gives the same numbers in each run, so a failure can be repeated.
    std::mt19937 random{1};
    // Destroyed objects stay in here until the next panel, so they go on being picked and used.
    std::vector<Ref<Object>> known;
};

}
