#pragma once

#include "platform/engine/scene/behaviour.h"

namespace qx {

/// The base of the components that tie a scene object to a script module, in either world: the module's name, and
/// typed extra values that are saved with the component. Keys need not be unique.
class REFLECT WRAPPED ScriptBoundBehaviour : public Engine::Behaviour {
public:
    /// Stands for an extra value whose object is missing or destroyed.
    class REFLECT WRAPPED NotAvailableExVal final : public Object {
    public:
        explicit NotAvailableExVal(int index) : _Index(index) {}

        /// The position of the extra value.
        PROPERTY int Index() const { return _Index; }
        bool Equals(const Value& other) const override;
        int GetHashCode() const override { return _Index; }

    private:
        int _Index;
    };

    /// What is passed to `require`; empty for no module.
    std::string InitLuaPath;

    /// These three have one entry for each extra value: its key, its type code, and its place in that type's list.
    List<std::string> ExFieldKeys;
    List<int> ExFieldTypes;
    List<int> ExFieldIndices;
    /// The lists of the type codes 0 to 4.
    List<bool> ExFieldValsBool;
    List<int> ExFieldValsInt;
    List<double> ExFieldValsDouble;
    List<std::string> ExFieldValsString;
    List<Ref<Engine::EngineObject>> ExFieldValsObj;

    /// Null and engine objects stay as they are. Any other value's text is tried as an integer, a boolean and a double.
    static Value ParseExVal(const Value& val, OUT int& type);
    /// The extra value at that position; null when the lists have none there.
    Value ParseExVal(int index) const;
    /// Every extra value by its key; of a repeated key, the last.
    Dictionary<std::string, Value> ExpandExVal() const;

    /// Parses the value. An empty key, null, an empty text and a destroyed object add nothing.
    void AddExVal(const std::string& key, const Value& val);
    void AddExValStr(const std::string& key, const std::string& val);
    void ClearExVal();
    /// Removes the first extra value with that key, and gives the position that it had, or -1.
    int DeleteExKey(const std::string& key);
    /// An extra value that has the new key already is removed.
    void ChangeExKey(int index, const std::optional<std::string>& newKey);

protected:
    ScriptBoundBehaviour() = default;

private:
    /// Empty for an unknown type code.
    Ref<IList> ValuesOfType(int type) const;
    void Append(const std::string& key, int type, const Value& value);
};

}
