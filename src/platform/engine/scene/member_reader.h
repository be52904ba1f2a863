#pragma once

#include "platform/engine/scene/content_reader.h"
#include "platform/runtime/json.h"

#include <unordered_map>

namespace qx::Engine {

/// Turns the JSON of a content file into the members of objects. Every `place` is a path for errors to give.
class MemberReader {
public:
    explicit MemberReader(const ContentFile& file) : file(file) {}

    /// The file's top-level object.
    Json::Map Parse() const;
    /// Lets "#<id>" name the scene object. An id that is taken stays with its first owner.
    void Identify(const std::string& id, const Ref<SceneObject>& object) { identified.emplace(id, object); }

    Value Read(const Value& json, const Type* type, const std::string& place) const;
    /// Sets a member for each key but "type".
    void ReadMembers(const Json::Map& json, Value& target, const std::string& place) const;
    /// The type that the "type" key names.
    const Type* NamedType(const Json::Map& json, const std::string& place) const;

    /// The JSON as a Json::Map, Json::Items, text and so on; `what` is what an error calls that.
    template <class T>
    T Expect(const Value& json, const char* what, const std::string& place) const {
        if (!json.Is<T>())
            Fail(place, std::string("expected ") + what);
        return json.As<T>();
    }

    [[noreturn]] void Fail(const std::string& place, const std::string& reason) const;

    /// Runs the step, and makes any error in it a ContentException about that place.
    template <class Step>
    auto At(const std::string& place, const Step& step) const {
        try {
            return step();
        } catch (const ContentException&) {
            throw;
        } catch (const std::exception& error) {
            Fail(place, error.what());
        }
    }

private:
    Value ReadScalar(const Value& json, const Type* type, const std::string& place) const;
    Value ReadStruct(const Value& json, const Type* type, const std::string& place) const;
    Value ReadSequence(const Value& json, const Type* type, const std::string& place) const;
    Value ReadDictionary(const Value& json, const Type* type, const std::string& place) const;
    Value ReadObject(const Value& json, const Type* type, const std::string& place) const;
    Value ReadReference(const std::string& name, const Type* type, const std::string& place) const;

    const ContentFile& file;
    std::unordered_map<std::string, Ref<SceneObject>> identified;
};

}
