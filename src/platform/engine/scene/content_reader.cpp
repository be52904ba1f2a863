/*
 * Turns the JSON text of a content file into template scene objects or a single data object. For
 * scenes, one pass walks the tree, makes each object with its components and queues every
 * component with its JSON; Finish then registers the names and fills in the queued members. A
 * SceneReader serves one read, as its lists build up along the way. Data objects have no tree and
 * go straight through a MemberReader.
 */
#include "platform/engine/scene/content_reader.h"

#include "platform/engine/scene/layer_mask.h"
#include "platform/engine/scene/member_reader.h"
#include "platform/engine/scene/transform.h"

#include <fmt/format.h>

namespace qx::Engine {

/// Builds all scene objects of a file first and sets their members after, so that references may point forwards.
class SceneReader {
public:
    explicit SceneReader(const ContentFile& file) : reader(file) {}

    // Finish empties the list on success, so this finds something only when an error cut the
    // reading short; the half-built trees are then destroyed.
    ~SceneReader() {
        for (const Ref<SceneObject>& unfinished : roots)
            EngineObject::DestroyImmediate(unfinished);
    }

    std::vector<Ref<SceneObject>> ReadScene() {
        const Value objects = reader.Parse().GetOr("objects", nullptr);
        for (const Value& json : reader.Expect<Json::Items>(objects, "an array", "objects"))
            ReadObject(json, nullptr, "");
        return Finish();
    }

    Ref<SceneObject> ReadSingle() {
        ReadObject(reader.Parse(), nullptr, "");
        // ReadObject leaves exactly one root behind, since children take themselves off the list
        // again, so front() has an element.
        return Finish().front();
    }

private:
    struct Unfilled {
        Value component;
        Json::Map json;
        std::string place;
    };

    void ReadObject(const Value& json, const Ref<Transform>& parent, const std::string& parentPlace) {
        const auto map = reader.Expect<Json::Map>(json, "a scene object", parentPlace);
        const auto name = reader.Expect<std::string>(map.GetOr("name", nullptr), "a \"name\"", parentPlace);
        // Places are paths for error messages: a child "Wheel" of "Car" is at "Car/Wheel", and its
        // tag setting at "Car/Wheel.tag".
        const std::string place = parent ? parentPlace + "/" + name : name;
        const Ref<SceneObject> object = New<SceneObject>(name, SceneObject::AsTemplate());
        roots.push_back(object);
        if (parent) {
            reader.At(place, [&] { object->transform()->SetParent(parent, false); });
            // Until SetParent has succeeded the object stays listed as a root, so that the
            // destructor reaches it after an error. From then on its parent's tree covers it.
            roots.pop_back();
        }
        named.push_back(object);

        for (const auto& [key, value] : map)
            if (key != "name" && key != "children")
                ReadSetting(object, key, value, place);
        // Children come after the settings, so they are put below the transform that the object
        // has once its components are adopted.
        for (const Value& child : reader.Expect<Json::Items>(map.GetOr("children", Json::Items()), "an array", place))
            ReadObject(child, object->transform(), place);
    }

    void ReadSetting(const Ref<SceneObject>& object, const std::string& key, const Value& json,
                     const std::string& objectPlace) {
        const std::string place = fmt::format("{}.{}", objectPlace, key);
        if (key == "components")
            ReadComponents(*object, reader.Expect<Json::Items>(json, "an array", place), objectPlace);
        else if (key == "id")
            reader.Identify(reader.Expect<std::string>(json, "a text", place), object);
        else if (key == "active")
            object->SetActive(reader.Expect<bool>(json, "true or false", place));
        else if (key == "tag")
            object->tag(reader.Expect<std::string>(json, "a text", place));
        else if (key == "layer")
            reader.At(place, [&] {
                object->layer(json.IsString() ? LayerMask::NameToLayer(json.AsString()) : json.As<int>());
            });
        else
            reader.Fail(place, "a scene object has no such setting");
    }

    void ReadComponents(SceneObject& object, const Json::Items& items, const std::string& objectPlace) {
        std::vector<Ref<Component>> added;
        for (const Value& item : items) {
            const auto json = reader.Expect<Json::Map>(item, "a component", objectPlace);
            const Type* type = reader.NamedType(json, objectPlace);
            const std::string place = fmt::format("{}: {}", objectPlace, type->FullName());
            added.push_back(reader.At(place, [&] { return SceneObject::Construct(type); }));
            unfilled.push_back({added.back(), json, place});
        }
        // The components are handed over together, after all of them have been constructed. Their
        // members are still unset at this point.
        reader.At(objectPlace, [&] { object.AdoptAll(added); });
    }

    std::vector<Ref<SceneObject>> Finish() {
        // Each "id" was registered while the tree was built, so names reach Identify only after
        // all the ids.
        for (const Ref<SceneObject>& object : named)
            reader.Identify(object->name(), object);
        // The entry is changed in place: transform() asks the owner for the transform it has now,
        // and the JSON is then applied to that one. AsObject lets a destroyed transform through,
        // which would test false.
        for (Unfilled& entry : unfilled) {
            // A plain transform gives way when another component needs a derived one.
            if (const Ref<Transform> transform = TryCast<Transform>(entry.component); transform.AsObject())
                entry.component = transform->transform();
            reader.ReadMembers(entry.json, entry.component, entry.place);
        }
        // The roots are given up last, so an error in any member still leaves them to the
        // destructor.
        return std::exchange(roots, {});
    }

    MemberReader reader;
    std::vector<Ref<SceneObject>> roots;
    std::vector<Ref<SceneObject>> named;
    std::vector<Unfilled> unfilled;
};

std::vector<Ref<SceneObject>> ReadSceneRoots(const ContentFile& file) {
    return SceneReader(file).ReadScene();
}

Ref<SceneObject> ReadTemplate(const ContentFile& file) {
    return SceneReader(file).ReadSingle();
}

Ref<Object> ReadDataObject(const ContentFile& file) {
    const MemberReader reader(file);
    const Json::Map json = reader.Parse();
    reader.NamedType(json, "");
    return reader.At("", [&] { return reader.Read(json, TypeOf<Value>(), "").As<Ref<Object>>(); });
}

}
