"""Spells the model out as the constant tables of platform/runtime/reflection/generated.h."""
import re

from cpp_types import TEXT, TEXT_VIEWS


def flag_text(scope, flags):
    return " | ".join(f"{scope}::{flag}" for flag in flags) or "0"


def describe(cpp_type):
    return "nullptr" if cpp_type == "void" else f"&TypeOf<{cpp_type}>"


def unboxed(value, cpp_type):
    if cpp_type == TEXT:
        return f"{value}.AsString()"
    if cpp_type in TEXT_VIEWS:
        return f"std::string_view({value}.AsString())"
    return value if cpp_type == "qx::Value" else f"{value}.As<{cpp_type}>()"


def call_statements(method, count):
    """Calls the method with its first `count` arguments, so that the compiler supplies the other defaults."""
    arguments, before, after = [], "", ""
    for i, parameter in enumerate(method.parameters[:count]):
        if parameter.is_written_back:
            source = "Value()" if "Out" in parameter.flags else f"args[{i}]"
            before += f"auto p{i} = {source}.As<{parameter.type}>(); "
            after += f"args[{i}] = Value::From(p{i}); "
        arguments.append(f"p{i}" if parameter.is_written_back else unboxed(f"args[{i}]", parameter.type))
    call = method.call.format(*arguments, args=", ".join(arguments))
    if method.result == "void":
        return f"{before}{call}; {after}return {{}};"
    boxed = call if "Constructor" in method.flags else f"Value::From<{method.result}>({call})"
    return f"{before}Value result = {boxed}; {after}return result;" if after else f"return {boxed};"


def thunk(method):
    if method.call is None:
        return "nullptr"
    optional = [i for i, parameter in enumerate(method.parameters) if "Optional" in parameter.flags]
    shorter = "".join(f"if (args.size() == {count}) {{ {call_statements(method, count)} }} " for count in optional)
    return f"[](Value& self, Args args) -> Value {{ {shorter}{call_statements(method, len(method.parameters))} }}"


def field_row(field):
    shown, read = field.type, field.access
    value = f"value.As<{field.type}>()"
    if field.is_mapped:
        shown = f"ScriptType<{field.type}>"
        read = f"ScriptShape<{field.type}>::Out({field.access})"
        value = f"ScriptShape<{field.type}>::In(value.As<{shown}>())"
    getter = f"[](Value& self) {{ return Value::From<{shown}>({read}); }}"
    store = f"{field.access} = {value}" if field.is_atomic else f"Assign({field.access}, {value})"
    setter = "nullptr" if field.is_read_only else f"[](Value& self, const Value& value) {{ {store}; }}"
    return f'{{"{field.name}", {describe(shown)}, {flag_text("MemberFlags", field.flags)}, {getter}, {setter}}}'


class Tables:
    """The arrays of one type."""

    def __init__(self):
        self.lines = []

    def array(self, element, rows):
        if not rows:
            return "{}"
        name = f"table{len(self.lines)}"
        self.lines.append(f"constexpr {element} {name}[] = {{\n    " + ",\n    ".join(rows) + "};")
        return name

    def method_row(self, method):
        parameters = self.array(
            "ParameterRecord",
            [f'{{"{p.name}", {describe(p.type)}, {flag_text("Parameter", p.flags)}}}' for p in method.parameters],
        )
        generic_arguments = self.array("TypeGetter", list(map(describe, method.generic_arguments)))
        flags = flag_text("MemberFlags", method.flags)
        return f'{{"{method.name}", {describe(method.result)}, {parameters}, {flags}, {thunk(method)}, {generic_arguments}}}'


def drop_function(item):
    if not item.reference_fields:
        return "nullptr"
    drops = " ".join(f"Drop(self.{name});" for name in item.reference_fields)
    return f"[](Object& object) {{ auto& self = static_cast<{item.cpp_name}&>(object); {drops} }}"


def type_tables(item, space):
    tables = Tables()
    methods = tables.array("MethodRecord", [tables.method_row(method) for method in item.methods])
    fields = tables.array("FieldRecord", list(map(field_row, item.fields)))
    enumerators = tables.array(
        "Enumerator", [f'{{"{name}", static_cast<int64_t>({item.cpp_name}::{name})}}' for name in item.enumerators]
    )
    record = (
        f'constexpr TypeRecord record{{"{item.script_name}", {flag_text("TypeRecord", item.flags)}, {methods}, '
        f"{fields}, {enumerators}, {drop_function(item)}}};"
    )
    # The type arguments of INSTANCES are written as seen from the class's namespace.
    depth = item.script_name.count("+") + 1
    is_generic = any(method.generic_arguments for method in item.methods)
    using = [f"using namespace ::{item.cpp_name.rsplit('::', depth)[0]};"] if is_generic else []
    return "\n".join([f"namespace {space} {{", *using, *tables.lines, record, "}"])


def write(headers, types, key):
    """The file of one folder. Its names are made of `key`, unique among the files of a library, so that the build can
    compile a library's files together."""
    if not types:
        return ""
    key = re.sub(r"\W", "_", key)
    tables, registrations = [], []
    for index, item in enumerate(types):
        if item.kind == "alias":
            registrations.append(f'Registry::DefineAlias("{item.script_name}", {describe(item.cpp_name)});')
        else:
            space = f"{key}_type{index}"
            tables.append(type_tables(item, space))
            function = "RegisterStatic" if item.kind == "static" else "Register"
            registrations.append(f"{function}<{item.cpp_name}>({space}::record);")
    return "\n".join(
        [
            "// Written by tools/reflect.",
            '#include "platform/runtime/reflection/generated.h"',
            *(f'#include "{header}"' for header in headers),
            '#pragma clang diagnostic ignored "-Wunused-parameter"',
            "namespace qx::Generated {\nnamespace {",
            *tables,
            f"QX_DEFINES_GENERATED_TYPES void RegisterTypesOf_{key}() {{",
            *registrations,
            "}\n}\n}\n",
        ]
    )
